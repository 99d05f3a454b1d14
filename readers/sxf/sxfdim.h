// SXF dimensions, labels and balloons into store records: their lines, arcs and circles, up to
// two terminators, and the value text.
#pragma once

#include "readers/sxf/sxfdrawcontext.h"
#include "readers/sxf/sxfdrawplace.h"
#include "readers/sxf/sxfrecords.h"

// Records in the order: dimension line or arc (the leader and the circle), then for each end its
// extension line and terminator, then the text.
void DrawSxfLinearDim(CSxfDrawContext& ctx, const tagSXFLINEARDIM& dim, const tagSXFRECATTR& a,
                      const tagSXFPLACEMENT& pl);
void DrawSxfRadiusDim(CSxfDrawContext& ctx, const tagSXFRADIUSDIM& dim, const tagSXFRECATTR& a,
                      const tagSXFPLACEMENT& pl);
void DrawSxfDiameterDim(CSxfDrawContext& ctx, const tagSXFDIAMETERDIM& dim, const tagSXFRECATTR& a,
                        const tagSXFPLACEMENT& pl);
// Nothing under a non-uniform placement, which would flatten the dimension arc.
void DrawSxfAngularDim(CSxfDrawContext& ctx, const tagSXFANGULARDIM& dim, const tagSXFRECATTR& a,
                       const tagSXFPLACEMENT& pl);
void DrawSxfLabel(CSxfDrawContext& ctx, const tagSXFLABEL& label, const tagSXFRECATTR& a,
                  const tagSXFPLACEMENT& pl);
void DrawSxfBalloon(CSxfDrawContext& ctx, const tagSXFBALLOON& balloon, const tagSXFRECATTR& a,
                    const tagSXFPLACEMENT& pl);

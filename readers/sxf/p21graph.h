// Typed reading of the Part 21 instances the SXF mapping walks: parameters by record, numbers
// (also wrapped in typed measures), decoded texts, points, directions and 2D placements.
#pragma once

#include <string>
#include <string_view>

#include "readers/sxf/p21lexer.h"

// An AXIS2_PLACEMENT_2D: the location and the unit x axis (+x when unset).
struct tagP21PLACE {
    double x = 0, y = 0;
    double dx = 1, dy = 0;
    double angle = 0;  // degrees, [0, 360)
};

class CP21Graph {
public:
    explicit CP21Graph(const CP21Index& index) : m_index(index) {}
    const CP21Index& Index() const { return m_index; }

    // Parameter i of the instance's record with this keyword, or null.
    const tagP21VALUE* Param(const tagP21INSTANCE& instance, std::string_view keyword, size_t i) const;
    const tagP21VALUE* Param(const tagP21RECORD& record, size_t i) const;
    // The instance a parameter refers to, or null.
    const tagP21INSTANCE* Ref(const tagP21VALUE* value) const { return value ? m_index.Resolve(*value) : nullptr; }
    // The one record of a simple instance when its keyword matches, else null.
    const tagP21RECORD* Simple(const tagP21INSTANCE* instance, std::string_view keyword) const;
    // The record with this keyword of the referenced instance (simple or complex), else null.
    const tagP21RECORD* RefRecord(const tagP21VALUE* value, std::string_view keyword) const;

    // A finite integer or real, also inside typed values such as POSITIVE_LENGTH_MEASURE(0.25).
    bool Number(const tagP21VALUE* value, double& out) const;
    // A string or a typed string such as IDENTIFIER('x'), decoded to UTF-8; empty otherwise.
    std::string Text(const tagP21VALUE* value) const;
    bool IsEnum(const tagP21VALUE* value, std::string_view name) const;

    // CARTESIAN_POINT(' ', (x, y)).
    bool Point(const tagP21VALUE* ref, double& x, double& y) const;
    // DIRECTION(' ', (dx, dy)) as written (not normalised).
    bool Direction(const tagP21VALUE* ref, double& dx, double& dy) const;
    // AXIS2_PLACEMENT_2D(' ', point, direction or $).
    bool Placement(const tagP21VALUE* ref, tagP21PLACE& place) const;

private:
    const CP21Index& m_index;
};

// atan2 in degrees, normalised to [0, 360).
double AngleOfDirection(double dx, double dy);
constexpr double kP21Pi = 3.14159265358979323846;

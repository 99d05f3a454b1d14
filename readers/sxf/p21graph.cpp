// Typed access to Part 21 parameters for the SXF mapping.
#include "p21graph.h"

#include <cmath>

#include "readers/sxf/sxfheader.h"

// Turns the raw values of a CP21Index into records picked by keyword, finite numbers, decoded
// strings and plane geometry. A lookup usually starts from a reference, which Ref resolves to an
// instance; Simple then checks the keyword, Param picks the argument, and Placement builds on
// Point and Direction, which share Pair. The methods that take a pointer accept null and answer
// with null, false or an empty string, so a chain of them can be checked once at its end.
double AngleOfDirection(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    double angle = std::atan2(dy, dx) * 180.0 / kP21Pi;
    if (angle < 0)
        angle += 360;
    // Adding 360 to a tiny negative angle such as -1e-20 rounds to exactly 360, which is folded to
    // 0 to keep the range half open.
    return angle >= 360 ? 0 : angle;
}

const tagP21VALUE* CP21Graph::Param(const tagP21RECORD& record, size_t i) const
{
    auto params = m_index.Params(record);
    return i < params.size() ? &params[i] : nullptr;
}

const tagP21VALUE* CP21Graph::Param(const tagP21INSTANCE& instance, std::string_view keyword, size_t i) const
{
    const tagP21RECORD* record = m_index.FindRecord(instance, keyword);
    return record ? Param(*record, i) : nullptr;
}

const tagP21RECORD* CP21Graph::Simple(const tagP21INSTANCE* instance, std::string_view keyword) const
{
    if (!instance)
        return nullptr;
    const tagP21RECORD* record = m_index.SimpleRecord(*instance);
    return record && EqualsIgnoringCase(record->keyword, keyword) ? record : nullptr;
}

const tagP21RECORD* CP21Graph::RefRecord(const tagP21VALUE* value, std::string_view keyword) const
{
    const tagP21INSTANCE* instance = Ref(value);
    return instance ? m_index.FindRecord(*instance, keyword) : nullptr;
}

bool CP21Graph::Number(const tagP21VALUE* value, double& out) const
{
    // Each pass unwraps one typed value, which must have exactly one child. The output is written
    // only on success, so a caller's default survives a failure.
    for (int depth = 0; value && depth < kP21MaxDepth; ++depth) {
        if (value->type == EP21Type::Integer || value->type == EP21Type::Real) {
            if (!std::isfinite(value->number))
                return false;
            out = value->number;
            return true;
        }
        if (value->type != EP21Type::Typed || value->count != 1)
            return false;
        value = &m_index.Children(*value)[0];
    }
    return false;
}

std::string CP21Graph::Text(const tagP21VALUE* value) const
{
    for (int depth = 0; value && depth < kP21MaxDepth; ++depth) {
        if (value->type == EP21Type::String) {
            if (value->text.find_first_of("\r\n") == std::string_view::npos)
                return DecodePart21String(value->text);
            // Line ends inside a string only wrap it.
            std::string joined;
            for (char c : value->text)
                if (c != '\r' && c != '\n')
                    joined += c;
            return DecodePart21String(joined);
        }
        if (value->type != EP21Type::Typed || value->count != 1)
            break;
        value = &m_index.Children(*value)[0];
    }
    return {};
}

bool CP21Graph::IsEnum(const tagP21VALUE* value, std::string_view name) const
{
    return value && value->type == EP21Type::Enum && EqualsIgnoringCase(value->text, name);
}

namespace {

bool Pair(const CP21Graph& graph, const tagP21RECORD* record, double& a, double& b)
{
    if (!record)
        return false;
    // Parameter 0 is the name, so the coordinates are in parameter 1; entries after the second are
    // ignored.
    const tagP21VALUE* list = graph.Param(*record, 1);
    if (!list || list->type != EP21Type::List || list->count < 2)
        return false;
    auto values = graph.Index().Children(*list);
    // When only the second number fails, a has already been overwritten although the result is
    // false.
    return graph.Number(&values[0], a) && graph.Number(&values[1], b);
}

}  // namespace

bool CP21Graph::Point(const tagP21VALUE* ref, double& x, double& y) const
{
    return Pair(*this, Simple(Ref(ref), "CARTESIAN_POINT"), x, y);
}

bool CP21Graph::Direction(const tagP21VALUE* ref, double& dx, double& dy) const
{
    return Pair(*this, Simple(Ref(ref), "DIRECTION"), dx, dy);
}

bool CP21Graph::Placement(const tagP21VALUE* ref, tagP21PLACE& place) const
{
    const tagP21RECORD* record = Simple(Ref(ref), "AXIS2_PLACEMENT_2D");
    if (!record || !Point(Param(*record, 1), place.x, place.y))
        return false;
    place.dx = 1;
    place.dy = 0;
    place.angle = 0;
    const tagP21VALUE* axis = Param(*record, 2);
    // An axis that is not a reference, such as $, keeps the +x defaults set above; a reference
    // that is not a readable DIRECTION fails the placement.
    if (!axis || axis->type != EP21Type::Ref)
        return true;
    double dx = 0, dy = 0;
    if (!Direction(axis, dx, dy))
        return false;
    double length = std::hypot(dx, dy);
    // A direction of (3, 4) has length 5 and gives (0.6, 0.8) at about 53.13 degrees. A zero
    // vector cannot be normalised and leaves +x in place.
    if (length > 0) {
        place.dx = dx / length;
        place.dy = dy / length;
        place.angle = AngleOfDirection(dx, dy);
    }
    return true;
}

// Groups replayed from a stored block: a code line and a value line each, numbers in text form.
#include "dxfblocklines.h"

void CDxfLineReader::Read(tagDXFGROUP& group)
{
    if (m_nEnd > m_lines.size() || m_nNext >= m_nEnd || m_nEnd - m_nNext < 2) {
        group.code = 0;
        group.value.clear();
        group.number = 0;
        group.integer = 0;
        m_nNext = m_nEnd;
        return;
    }
    group.code = ParseDxfInt(m_lines[m_nNext]);
    const std::string& value = m_lines[m_nNext + 1];
    group.value.assign(value, 0, kDxfValueMax);
    m_nNext += 2;
    DecodeDxfText(group);
}

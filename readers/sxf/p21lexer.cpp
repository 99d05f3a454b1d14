// One pass over a Part 21 section: instances, partial records and parameters into flat stores,
// then the instances sorted by number for lookup.
#include "p21lexer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Character classes of the exchange structure, looked up per byte.
enum : uint8_t { kStart = 1, kKeyword = 2, kDigit = 4, kSpace = 8 };

// Builds the table at compile time. A byte may carry several classes: letters both start and
// continue a keyword, while digits only continue one.
constexpr std::array<uint8_t, 256> MakeClasses()
{
    std::array<uint8_t, 256> classes{};
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = classes[c + 'a' - 'A'] = kStart | kKeyword;
    classes['_'] = classes['!'] = kStart | kKeyword;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = kDigit | kKeyword;
    // The minus may continue a keyword but not start one, so ReadValue still passes "-5" on to
    // ReadNumber.
    classes['-'] = kKeyword;
    for (char c : {' ', '\t', '\r', '\n', '\f', '\v'})
        classes[static_cast<unsigned char>(c)] = kSpace;
    return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

bool Is(char c, uint8_t what)
{
    // The cast keeps bytes above 0x7F from becoming negative indexes where char is signed.
    return (kClasses[static_cast<unsigned char>(c)] & what) != 0;
}

bool IsKeywordStart(char c)
{
    return Is(c, kStart);
}

bool IsDigit(char c)
{
    return Is(c, kDigit);
}

}  // namespace

// Reads instances into an index. Values wait on a stack until their list or record closes, so
// the children of every list end up contiguous in the value store.
class CP21Scanner {
public:
    CP21Scanner(std::string_view text, CP21Index& index) : m_s(text), m_index(index) {}

    // Reads one instance per turn until ENDSEC or the end of the text. An instance counts only
    // once its ";" is seen; a failed one is rolled back whole, so the stores never keep half an
    // instance.
    void Run(tagLOADNOTES* notes)
    {
        for (;;) {
            SkipSpace();
            if (m_pos >= m_s.size())
                return;
            if (IsKeywordStart(m_s[m_pos])) {
                size_t save = m_pos;
                // ReadKeyword moves the position, so any other keyword is rewound below; it then
                // fails as an instance for lack of "#" and is skipped to its ";".
                if (EqualsIgnoringCase(ReadKeyword(), "ENDSEC")) {
                    SkipSpace();
                    if (Peek() == ';')
                        m_index.m_bComplete = true;
                    return;
                }
                m_pos = save;
            }
            uint64_t number = 0;
            // The store sizes before the instance are the rollback point for a failure at any
            // depth.
            const size_t start = m_pos;
            const size_t instances = m_index.m_vecInstances.size();
            const size_t records = m_index.m_vecRecords.size();
            const size_t values = m_index.m_vecValues.size();
            bool ok = ReadNumberedInstance(number);
            if (ok) {
                SkipSpace();
                ok = Peek() == ';';
            }
            if (!ok) {
                AddNote(notes, "sxf: p21 malformed instance");
                // The instance may already be stored when only its ";" is missing, so all three
                // stores are cut back, and the stack loses the values of lists that never closed.
                m_index.m_vecInstances.resize(instances);
                m_index.m_vecRecords.resize(records);
                m_index.m_vecValues.resize(values);
                m_stack.clear();
                // A failure may leave the position inside a string or past the text's end.
                // Skipping again from the start keeps quotes paired: in "#5=A('x;y' 3);" the ";"
                // inside the string does not end the skip.
                m_pos = start;
                SkipToSemicolon();
                continue;
            }
            ++m_pos;
        }
    }

private:
    // The end of the text reads as a zero byte, which belongs to no class and matches no
    // delimiter, so the readers fail there without bounds checks of their own.
    char Peek() const { return m_pos < m_s.size() ? m_s[m_pos] : '\0'; }

    void SkipSpace()
    {
        while (m_pos < m_s.size()) {
            char c = m_s[m_pos];
            if (Is(c, kSpace)) {
                ++m_pos;
            } else if (c == '/' && m_pos + 1 < m_s.size() && m_s[m_pos + 1] == '*') {
                size_t end = m_s.find("*/", m_pos + 2);
                m_pos = end == std::string_view::npos ? m_s.size() : end + 2;
            } else {
                break;
            }
        }
    }

    // Past the next ";" outside strings and comments.
    void SkipToSemicolon()
    {
        while (m_pos < m_s.size()) {
            char c = m_s[m_pos];
            if (c == '\'') {
                // An unclosed string moves the position to the end of the text, which also ends
                // this loop.
                ReadString();
            } else if (c == '/' && m_pos + 1 < m_s.size() && m_s[m_pos + 1] == '*') {
                SkipSpace();
            } else {
                ++m_pos;
                if (c == ';')
                    return;
            }
        }
    }

    std::string_view ReadKeyword()
    {
        const size_t start = m_pos;
        size_t end = start;
        while (end < m_s.size() && Is(m_s[end], kKeyword))
            ++end;
        m_pos = end;
        return m_s.substr(start, end - start);
    }

    bool ReadUnsigned(uint64_t& out)
    {
        size_t start = m_pos;
        while (m_pos < m_s.size() && IsDigit(m_s[m_pos]))
            ++m_pos;
        // Fails when there are no digits or the number does not fit 64 bits, as with
        // 18446744073709551616.
        auto [ptr, ec] = std::from_chars(m_s.data() + start, m_s.data() + m_pos, out);
        return m_pos > start && ec == std::errc() && ptr == m_s.data() + m_pos;
    }

    bool ReadNumberedInstance(uint64_t& number)
    {
        if (Peek() != '#')
            return false;
        ++m_pos;
        if (!ReadUnsigned(number))
            return false;
        SkipSpace();
        if (Peek() != '=')
            return false;
        ++m_pos;
        SkipSpace();
        return ReadBody(number);
    }

    // A simple record "NAME(...)" or a complex "(NAME(...) NAME(...) ...)".
    bool ReadBody(uint64_t number)
    {
        tagP21INSTANCE instance;
        instance.number = number;
        // Typed values go to the value store and not to the record store, so the records of one
        // instance are contiguous and a start with a count describes them.
        instance.firstRecord = static_cast<uint32_t>(m_index.m_vecRecords.size());
        if (Peek() == '(') {
            ++m_pos;
            // Set by the outer parenthesis alone: "(A())" is complex even with one record, and
            // SimpleRecord returns null for it.
            instance.complex = true;
            for (;;) {
                SkipSpace();
                if (Peek() == ')') {
                    ++m_pos;
                    break;
                }
                if (!ReadRecord())
                    return false;
            }
        } else if (!ReadRecord()) {
            return false;
        }
        instance.recordCount = static_cast<uint32_t>(m_index.m_vecRecords.size()) - instance.firstRecord;
        m_index.m_vecInstances.push_back(instance);
        return true;
    }

    bool ReadRecord()
    {
        if (!IsKeywordStart(Peek()))
            return false;
        tagP21RECORD record;
        record.keyword = ReadKeyword();
        SkipSpace();
        if (Peek() != '(')
            return false;
        ++m_pos;
        if (!ReadParams(0, record.first, record.count))
            return false;
        m_index.m_vecRecords.push_back(record);
        return true;
    }

    // Parameters up to and including ")", moved from the stack into the value store.
    bool ReadParams(int depth, uint32_t& first, uint32_t& count)
    {
        // Values above this mark belong to this list; those below belong to enclosing lists still
        // being read.
        const size_t mark = m_stack.size();
        SkipSpace();
        if (Peek() == ')') {
            ++m_pos;
        } else {
            for (;;) {
                SkipSpace();
                // A value must follow each comma, so "(1,)" fails here on the closing parenthesis.
                if (!ReadValue(depth))
                    return false;
                SkipSpace();
                char c = Peek();
                ++m_pos;
                if (c == ')')
                    break;
                if (c != ',')
                    return false;
            }
        }
        auto& store = m_index.m_vecValues;
        // Inner lists close first and are stored before their parents. For A('x',(1,2)) in an
        // empty store, 1 and 2 take slots 0 and 1, then 'x' and the list take 2 and 3; the list
        // has first 0 and the record first 2, both with count 2.
        first = static_cast<uint32_t>(store.size());
        count = static_cast<uint32_t>(m_stack.size() - mark);
        store.insert(store.end(), m_stack.begin() + static_cast<std::ptrdiff_t>(mark), m_stack.end());
        m_stack.resize(mark);
        return true;
    }

    bool ReadValue(int depth)
    {
        tagP21VALUE value;
        char c = Peek();
        if (c == '$' || c == '*') {
            ++m_pos;
            value.type = c == '$' ? EP21Type::Unset : EP21Type::Derived;
        } else if (c == '#' || c == '@') {
            ++m_pos;
            if (!ReadUnsigned(value.ref))
                return false;
            // An "@" number is checked and consumed but typed Unset, so Resolve gives null for it.
            value.type = c == '#' ? EP21Type::Ref : EP21Type::Unset;
        } else if (c == '\'') {
            value.type = EP21Type::String;
            if (!ReadString(&value.text))
                return false;
        } else if (c == '"') {
            size_t end = m_s.find('"', m_pos + 1);
            if (end == std::string_view::npos)
                return false;
            value.type = EP21Type::Binary;
            value.text = m_s.substr(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
        } else if (c == '.') {
            ++m_pos;
            value.text = ReadKeyword();
            // ".T." yields T. A number without a leading digit, such as ".5", also comes this way
            // and fails for lack of a second dot.
            if (Peek() != '.' || value.text.empty())
                return false;
            ++m_pos;
            value.type = EP21Type::Enum;
        } else if (c == '(' || IsKeywordStart(c)) {
            // ReadValue and ReadParams call each other, so this limit bounds the recursion: 32
            // nested levels are read, and a 33rd makes the whole instance malformed.
            if (depth >= kP21MaxDepth)
                return false;
            if (c == '(') {
                value.type = EP21Type::List;
            } else {
                value.type = EP21Type::Typed;
                value.text = ReadKeyword();
                SkipSpace();
                if (Peek() != '(')
                    return false;
            }
            ++m_pos;
            if (!ReadParams(depth + 1, value.first, value.count))
                return false;
        } else if (!ReadNumber(value)) {
            return false;
        }
        // Pushed only after its own children have left the stack, so that it lies next to its
        // siblings.
        m_stack.push_back(value);
        return true;
    }

    // [+-] digits [. digits] [E [+-] digits]; a real has the point or the exponent.
    bool ReadNumber(tagP21VALUE& value)
    {
        size_t start = m_pos;
        if (Peek() == '+' || Peek() == '-')
            ++m_pos;
        size_t digits = m_pos;
        while (IsDigit(Peek()))
            ++m_pos;
        if (m_pos == digits)
            return false;
        bool real = false;
        if (Peek() == '.') {
            real = true;
            ++m_pos;
            while (IsDigit(Peek()))
                ++m_pos;
        }
        if (Peek() == 'E' || Peek() == 'e') {
            size_t save = m_pos++;
            if (Peek() == '+' || Peek() == '-')
                ++m_pos;
            size_t exponent = m_pos;
            while (IsDigit(Peek()))
                ++m_pos;
            // An "E" without digits is given back: "2E" reads as the integer 2, and ReadParams
            // then rejects the "E" because it is neither a comma nor a parenthesis.
            if (m_pos == exponent)
                m_pos = save;
            else
                real = true;
        }
        // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
        const char* begin = m_s.data() + start + (m_s[start] == '+' ? 1 : 0);
        const char* end = m_s.data() + m_pos;
        auto [ptr, ec] = std::from_chars(begin, end, value.number);
        // A value such as 1E400 becomes infinity and does not fail the instance; CP21Graph::Number
        // rejects it later if it is asked for.
        if (ec == std::errc::result_out_of_range)
            value.number = std::numeric_limits<double>::infinity();
        else if (ec != std::errc() || ptr != end)
            return false;
        value.type = real ? EP21Type::Real : EP21Type::Integer;
        return true;
    }

    // From the opening quote past the closing one; "''" is part of the contents.
    bool ReadString(std::string_view* contents = nullptr)
    {
        size_t start = ++m_pos;
        for (;;) {
            size_t quote = m_s.find('\'', m_pos);
            if (quote == std::string_view::npos) {
                m_pos = m_s.size();
                return false;
            }
            // A doubled quote is stepped over as a pair, so 'it''s' ends at its last quote and the
            // contents keep both inner quotes.
            if (quote + 1 < m_s.size() && m_s[quote + 1] == '\'') {
                m_pos = quote + 2;
                continue;
            }
            if (contents)
                *contents = m_s.substr(start, quote - start);
            m_pos = quote + 1;
            return true;
        }
    }

    std::string_view m_s;
    size_t m_pos = 0;
    CP21Index& m_index;
    std::vector<tagP21VALUE> m_stack;
};

// Keywords and texts are stored as views into the given text, so its buffer must outlive the use
// of the index. Finish has to run after the scan because Find relies on the order and the table it
// sets up.
void CP21Index::BuildData(std::string_view text, tagLOADNOTES* notes)
{
    // Sized from the text a little above what real files need (about one value per 16
    // bytes); the stores still grow as needed.
    m_vecInstances.reserve(text.size() / 64);
    m_vecRecords.reserve(text.size() / 48);
    m_vecValues.reserve(text.size() / 12);
    CP21Scanner(text, *this).Run(notes);
    Finish(notes);
}

void CP21Index::Finish(tagLOADNOTES* notes)
{
    auto byNumber = [](const tagP21INSTANCE& a, const tagP21INSTANCE& b) { return a.number < b.number; };
    // Sorting moves only the instances; they name their records by position in another store, so
    // those links hold. The stable sort keeps equal numbers in file order, which lets std::unique
    // keep the first one written.
    if (!std::is_sorted(m_vecInstances.begin(), m_vecInstances.end(), byNumber))
        std::stable_sort(m_vecInstances.begin(), m_vecInstances.end(), byNumber);
    auto same = [](const tagP21INSTANCE& a, const tagP21INSTANCE& b) { return a.number == b.number; };
    auto last = std::unique(m_vecInstances.begin(), m_vecInstances.end(), same);
    if (last != m_vecInstances.end()) {
        AddNote(notes, "sxf: p21 repeated instance number", m_vecInstances.end() - last);
        m_vecInstances.erase(last, m_vecInstances.end());
    }
    // Writers number densely (10, 20, 30 ...): then a table by number is small; otherwise
    // lookups search the sorted instances.
    m_vecSlot.clear();
    if (m_vecInstances.empty())
        return;
    const uint64_t highest = m_vecInstances.back().number;
    // With 100 instances the limit is 16 * 100 + 4096 = 5696: a highest number of 1000 gets a
    // table of 1001 slots, while 5697 leaves the table empty. This stops one huge number from
    // forcing a huge allocation.
    if (highest > kDenseFactor * m_vecInstances.size() + kDenseExtra)
        return;
    // Numbers in the gaps keep kNoSlot, which Find reports as null.
    m_vecSlot.assign(static_cast<size_t>(highest) + 1, kNoSlot);
    for (size_t i = 0; i < m_vecInstances.size(); ++i)
        m_vecSlot[static_cast<size_t>(m_vecInstances[i].number)] = static_cast<uint32_t>(i);
}

const tagP21INSTANCE* CP21Index::Find(uint64_t number) const
{
    // An empty table means sparse numbers or no instances at all; the binary search below handles
    // both.
    if (!m_vecSlot.empty()) {
        if (number >= m_vecSlot.size() || m_vecSlot[static_cast<size_t>(number)] == kNoSlot)
            return nullptr;
        return &m_vecInstances[m_vecSlot[static_cast<size_t>(number)]];
    }
    auto it = std::lower_bound(m_vecInstances.begin(), m_vecInstances.end(), number,
                               [](const tagP21INSTANCE& a, uint64_t n) { return a.number < n; });
    return it != m_vecInstances.end() && it->number == number ? &*it : nullptr;
}

const tagP21INSTANCE* CP21Index::Resolve(const tagP21VALUE& value) const
{
    return value.type == EP21Type::Ref ? Find(value.ref) : nullptr;
}

std::span<const tagP21RECORD> CP21Index::Records(const tagP21INSTANCE& instance) const
{
    return std::span<const tagP21RECORD>(m_vecRecords).subspan(instance.firstRecord, instance.recordCount);
}

const tagP21RECORD* CP21Index::FindRecord(const tagP21INSTANCE& instance, std::string_view keyword) const
{
    // The first match wins when a complex instance repeats a keyword.
    for (const tagP21RECORD& record : Records(instance))
        if (EqualsIgnoringCase(record.keyword, keyword))
            return &record;
    return nullptr;
}

const tagP21RECORD* CP21Index::SimpleRecord(const tagP21INSTANCE& instance) const
{
    // The count is checked as well as the flag, so the index into the record store is taken only
    // when the instance has exactly one record.
    return instance.complex || instance.recordCount != 1 ? nullptr : &m_vecRecords[instance.firstRecord];
}

std::span<const tagP21VALUE> CP21Index::Params(const tagP21RECORD& record) const
{
    return std::span<const tagP21VALUE>(m_vecValues).subspan(record.first, record.count);
}

std::span<const tagP21VALUE> CP21Index::Children(const tagP21VALUE& value) const
{
    // Scalars have no children and give an empty span, so callers must check the type or count
    // before indexing the result.
    if (value.type != EP21Type::List && value.type != EP21Type::Typed)
        return {};
    return std::span<const tagP21VALUE>(m_vecValues).subspan(value.first, value.count);
}

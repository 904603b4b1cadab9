// Printf-style patterns matched against text.
#ifndef TEXT_MATCHER_H
#define TEXT_MATCHER_H

#include <string>
#include <vector>

namespace text {

class Pattern
{
public:
    explicit Pattern(int flags) : m_flags{flags} {}
    virtual ~Pattern() = default;

protected:
    int m_flags;
};

/** Finds the places where a pattern matches. */
class Matcher : public Pattern
{
public:
    explicit Matcher(const std::string& pattern);
    Matcher(int flags, std::vector<int> groups)
        : Pattern(int{flags}), m_groups{std::move(groups)}, m_count{}
    {
        Reset();
    }
    virtual ~Matcher();

    // Counts its arguments without reading them.
    static int Match(...);
    static int Format(const char* format, ...);
    bool Find(const std::string& text, std::size_t from = 0) const;
    void Reset() { m_count = 0; }

private:
    std::vector<int> m_groups;
    int m_count;
};

} // namespace text

#endif

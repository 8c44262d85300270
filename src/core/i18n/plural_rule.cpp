#include "core/i18n/plural_rule.h"

#include <QList>

namespace {

struct Malformed {};

// Deeper than the rule of any language nests; a catalogue is a file anyone
// may edit, and each level costs the evaluation a few stack frames.
constexpr int deepestNesting = 100;

// Evaluates the expression while reading it, as gettext does with unsigned
// long arithmetic; a division by zero gives 0 rather than a crash.
class Evaluation {
public:
    Evaluation(const QByteArray& text, unsigned long n)
        : m_text(text)
        , m_n(n)
    {}

    unsigned long whole()
    {
        const unsigned long value = conditional();
        skipBlanks();
        if (m_at != m_text.size())
            throw Malformed();
        return value;
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    bool take(const char* token)
    {
        skipBlanks();
        const QByteArrayView wanted(token);
        if (!QByteArrayView(m_text).sliced(m_at).startsWith(wanted))
            return false;
        m_at += wanted.size();
        return true;
    }

    // Counts a level of nesting for as long as it lives.
    class Nested {
    public:
        explicit Nested(int& depth)
            : m_depth(depth)
        {
            if (++m_depth > deepestNesting)
                throw Malformed();
        }
        ~Nested() { --m_depth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        int& m_depth;
    };

    unsigned long conditional()
    {
        const Nested nested(m_depth);
        const unsigned long condition = logicalOr();
        if (!take("?"))
            return condition;
        const unsigned long ifTrue = conditional();
        if (!take(":"))
            throw Malformed();
        const unsigned long ifFalse = conditional();
        return condition ? ifTrue : ifFalse;
    }

    unsigned long logicalOr()
    {
        unsigned long value = logicalAnd();
        while (take("||")) {
            const unsigned long right = logicalAnd();
            value = value || right;
        }
        return value;
    }

    unsigned long logicalAnd()
    {
        unsigned long value = equality();
        while (take("&&")) {
            const unsigned long right = equality();
            value = value && right;
        }
        return value;
    }

    unsigned long equality()
    {
        unsigned long value = relation();
        for (;;) {
            if (take("=="))
                value = value == relation();
            else if (take("!="))
                value = value != relation();
            else
                return value;
        }
    }

    unsigned long relation()
    {
        unsigned long value = sum();
        for (;;) {
            if (take("<="))
                value = value <= sum();
            else if (take(">="))
                value = value >= sum();
            else if (take("<"))
                value = value < sum();
            else if (take(">"))
                value = value > sum();
            else
                return value;
        }
    }

    unsigned long sum()
    {
        unsigned long value = product();
        for (;;) {
            if (take("+"))
                value += product();
            else if (take("-"))
                value -= product();
            else
                return value;
        }
    }

    unsigned long product()
    {
        unsigned long value = negation();
        for (;;) {
            if (take("*")) {
                value *= negation();
            } else if (take("/")) {
                const unsigned long divisor = negation();
                value = divisor == 0 ? 0 : value / divisor;
            } else if (take("%")) {
                const unsigned long divisor = negation();
                value = divisor == 0 ? 0 : value % divisor;
            } else {
                return value;
            }
        }
    }

    unsigned long negation()
    {
        // "!=" is no negation; equality() takes it.
        skipBlanks();
        if (m_at + 1 < m_text.size() && m_text[m_at] == '!' && m_text[m_at + 1] != '=') {
            const Nested nested(m_depth);
            ++m_at;
            return !negation();
        }
        return operand();
    }

    unsigned long operand()
    {
        if (take("(")) {
            const unsigned long value = conditional();
            if (!take(")"))
                throw Malformed();
            return value;
        }
        if (take("n"))
            return m_n;
        skipBlanks();
        const qsizetype start = m_at;
        unsigned long value = 0;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            value = value * 10 + (m_text[m_at++] - '0');
        if (m_at == start)
            throw Malformed();
        return value;
    }

    const QByteArray& m_text;
    const unsigned long m_n;
    qsizetype m_at = 0;
    int m_depth = 0;
};

// The value of "name=" in a header line's ";"-separated fields.
std::optional<QByteArray> field(const QByteArray& line, const QByteArray& name)
{
    for (const QByteArray& part : line.split(';')) {
        const QByteArray trimmed = part.trimmed();
        if (trimmed.startsWith(name + '='))
            return trimmed.mid(name.size() + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

std::optional<PluralRule> PluralRule::fromHeader(const QByteArray& header)
{
    for (const QByteArray& line : header.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed().toLower() != "plural-forms")
            continue;
        const QByteArray value = line.mid(colon + 1);
        const auto count = field(value, "nplurals");
        const auto expression = field(value, "plural");
        if (!count || !expression)
            return std::nullopt;
        bool ok = false;
        const int formCount = count->toInt(&ok);
        if (!ok)
            return std::nullopt;
        return parse(*expression, formCount);
    }
    return std::nullopt;
}

std::optional<PluralRule> PluralRule::parse(const QByteArray& expression, int formCount)
{
    if (formCount < 1)
        return std::nullopt;
    try {
        Evaluation(expression, 0).whole();
    } catch (const Malformed&) {
        return std::nullopt;
    }
    return PluralRule(expression, formCount);
}

PluralRule PluralRule::english()
{
    return PluralRule("n != 1", 2);
}

int PluralRule::formFor(unsigned long n) const
{
    // Well-formed, or parse() had refused it.
    const unsigned long form = Evaluation(m_expression, n).whole();
    return form >= static_cast<unsigned long>(m_formCount) ? m_formCount - 1 : int(form);
}

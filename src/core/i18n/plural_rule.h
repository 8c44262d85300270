#pragma once

#include <QByteArray>

#include <optional>

// The "plural=" expression of a catalogue's Plural-Forms header: a C
// expression in n that gives the number of the form to use for n.
class PluralRule {
public:
    // The rule of a header's "Plural-Forms: nplurals=N; plural=EXPRESSION;"
    // value; nothing when it is missing or malformed.
    static std::optional<PluralRule> fromHeader(const QByteArray& header);
    // Nothing when the expression is malformed.
    static std::optional<PluralRule> parse(const QByteArray& expression, int formCount);
    // The English rule: one form for 1, another for every other number.
    static PluralRule english();

    // The form for n, from 0 to formCount() - 1; a number the expression
    // gives beyond that counts as the last form.
    int formFor(unsigned long n) const;
    int formCount() const { return m_formCount; }

private:
    PluralRule(QByteArray expression, int formCount)
        : m_expression(std::move(expression))
        , m_formCount(formCount)
    {}

    QByteArray m_expression;
    int m_formCount;
};

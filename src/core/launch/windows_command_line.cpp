#include "core/launch/windows_command_line.h"

#include "core/text/file_name_rules.h"

#include <algorithm>

namespace {

// The run time's reading: backslashes are text except in a run that ends at a
// double quote, where each pair gives one backslash and an odd one escapes
// the quote. So every run before a quote, and before the closing quote at the
// end, is doubled, and a quote of the text gets one more.
QString escapedForRunTime(const QString& text, bool quoted)
{
    QString escaped;
    qsizetype backslashes = 0;
    for (const QChar c : text) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        escaped += QString(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\') + c;
        backslashes = 0;
    }
    escaped += QString(quoted ? backslashes * 2 : backslashes, u'\\');
    return quoted ? u'"' + escaped + u'"' : escaped;
}

bool holdsBlank(const QString& text)
{
    return text.contains(u' ') || text.contains(u'\t');
}

} // namespace

QString windowsQuoted(const QString& text)
{
    return escapedForRunTime(text, holdsBlank(text));
}

QString inWindowsQuotes(const QString& text)
{
    return escapedForRunTime(text, true);
}

QStringList commandLineWords(const EngineParameters& parameters)
{
    QStringList words;
    for (const EngineParameter& parameter : parameters) {
        if (!parameter.loadEntries) {
            words.append(windowsQuoted(parameter.text));
            continue;
        }
        if (parameter.loadEntries->isEmpty())
            words.append(QString());
        for (const QString& entry : *parameter.loadEntries) {
            const auto quoted = textInDoubleQuotes(entry);
            words.append(quoted ? inWindowsQuotes(*quoted) : windowsQuoted(entry));
        }
    }
    return words;
}

QString windowsCommandLine(const QString& program, const QStringList& words)
{
    QString commandLine = holdsBlank(program) ? u'"' + program + u'"' : program;
    for (const QString& word : words)
        commandLine += u' ' + word;
    return commandLine;
}

QString windowsProgramFile(const QString& program)
{
    const qsizetype nameStart = std::max(program.lastIndexOf(u'/'), program.lastIndexOf(u'\\')) + 1;
    const bool hasExtension = program.indexOf(u'.', nameStart) >= 0;
    return effectiveFileName(hasExtension ? program : program + QStringLiteral(".exe"),
                             FileNameRule::windows);
}

bool runsInCommandInterpreter(const QString& program)
{
    const QString name = effectiveFileName(program, FileNameRule::windows);
    return name.endsWith(QStringLiteral(".bat"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".cmd"), Qt::CaseInsensitive);
}

std::optional<QString> parameterReadAsCommand(const QString& program, const QStringList& words)
{
    // The quotes' state runs on from word to word, as the interpreter reads.
    bool quoted = false;
    const auto readAsCommand = [&quoted](const QString& word) {
        for (const QChar c : word) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u'%' || c == u'\r' || c == u'\n')
                return true;
            else if (!quoted && QStringView(u"&|<>^").contains(c))
                return true;
        }
        return false;
    };
    if (readAsCommand(windowsCommandLine(program, {})))
        return program;
    for (const QString& word : words) {
        if (readAsCommand(word))
            return word;
    }
    return std::nullopt;
}

PastableCommandLine commandPromptLine(const QString& folder, const QString& program,
                                      const QStringList& words)
{
    // The words, and the text between them typed as it stands.
    struct Piece {
        QString text;
        bool word;
    };
    QList<Piece> pieces{{QStringLiteral("cd /d "), false},
                        {u'"' + folder + u'"', true},
                        {QStringLiteral(" && "), false},
                        {windowsCommandLine(program, {}), true}};
    for (const QString& word : words)
        pieces += {{QStringLiteral(" "), false}, {word, true}};
    // A folder with a double quote (no Windows folder has one) would leave
    // the "&&" inside quotes.
    if (folder.contains(u'"'))
        return {{}, pieces[1].text};
    QString plain;
    for (const Piece& piece : pieces)
        plain += piece.text;

    PastableCommandLine result;
    bool quoted = false;
    qsizetype at = 0;
    for (const Piece& piece : pieces) {
        if (!piece.word) {
            result.line += piece.text;
            at += piece.text.size();
            continue;
        }
        for (const QChar c : piece.text) {
            ++at;
            const bool nameMayFollow = c == u'%' && plain.indexOf(u'%', at) >= 0 &&
                                       !QStringView(u"\" \t").contains(plain[at]);
            if (c < u' ' || nameMayFollow)
                return {{}, piece.text};
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && QStringView(u"&|<>^()!").contains(c))
                result.line += u'^';
            result.line += c;
        }
    }
    return result;
}

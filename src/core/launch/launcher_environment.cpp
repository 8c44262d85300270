#include "core/launch/launcher_environment.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace {

struct OwnVariable {
    QString name;
    std::optional<QString> received;
};

QList<OwnVariable>& ownVariables()
{
    static QList<OwnVariable> variables;
    return variables;
}

} // namespace

void setLauncherOwnVariable(const char* name, const QByteArray& value)
{
    const QString variable = QString::fromLatin1(name);
    const bool known = std::any_of(ownVariables().cbegin(), ownVariables().cend(),
                                   [&](const OwnVariable& own) { return own.name == variable; });
    if (!known) {
        std::optional<QString> received;
        if (qEnvironmentVariableIsSet(name))
            received = qEnvironmentVariable(name);
        ownVariables().append({variable, received});
    }
    qputenv(name, value);
}

QStringList receivedEnvironment(const QStringList& environment, Qt::CaseSensitivity names)
{
    QStringList result;
    for (const QString& entry : environment) {
        // A name holds no "=", but may begin with one.
        const qsizetype equals = entry.indexOf(u'=', 1);
        const QString name = entry.left(equals);
        const auto own = std::find_if(
            ownVariables().cbegin(), ownVariables().cend(),
            [&](const OwnVariable& variable) { return variable.name.compare(name, names) == 0; });
        if (equals < 0 || own == ownVariables().cend())
            result.append(entry);
        else if (own->received)
            result.append(name + u'=' + *own->received);
    }
    return result;
}

#include "core/i18n/plural_rule.h"

#include <QProcess>

#include <gtest/gtest.h>

// Python's gettext module reads the same C expressions: what it picks for a
// number is what the catalogues' translators expect.

namespace {

const QByteArray expressions[] = {
    "n != 1",
    "(n > 1)",
    "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
    "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",
    "0",
    "(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2",
    "n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 :(n>6 && n<11) ? 3 : 4",
    "(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3)",
    "(n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2)",
    "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)",
    "(n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2)",
    // Python reads "!" as its "not", which binds more loosely than "*": in
    // parentheses both read it as C does.
    "(!(n == 1)) * (1 + (n / 10) % 2)",
    "((n + 3) * 2 - 6) / 4 % 3",
};

unsigned long numbers[] = {0,  1,  2,   3,   4,   5,   10,  11,  12,  14,   19,   20,   21,
                           22, 25, 100, 101, 102, 104, 111, 112, 121, 1000, 1001, 1011, 123456789};

TEST(PluralRule, PicksTheFormPythonsGettextPicks)
{
    QByteArray script = "import gettext, sys\n"
                        "numbers = [int(a) for a in sys.argv[1:]]\n"
                        "for line in sys.stdin.read().splitlines():\n"
                        "    f = gettext.c2py(line)\n"
                        "    print(' '.join(str(f(n)) for n in numbers))\n";
    QStringList arguments{"-c", QString::fromUtf8(script)};
    for (const unsigned long n : numbers)
        arguments.append(QString::number(n));
    QProcess python;
    python.start("python3", arguments);
    ASSERT_TRUE(python.waitForStarted());
    for (const QByteArray& expression : expressions)
        python.write(expression + '\n');
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished());
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(std::size(expressions)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // As many forms as any of these expressions names, so that none is capped.
        const auto rule = PluralRule::parse(expressions[i], 100);
        ASSERT_TRUE(rule) << expressions[i].toStdString();
        const QList<QByteArray> picked = lines[i].split(' ');
        for (qsizetype k = 0; k < picked.size(); ++k)
            EXPECT_EQ(rule->formFor(numbers[k]), picked[k].toInt())
                << expressions[i].toStdString() << " for " << numbers[k];
    }
}

} // namespace

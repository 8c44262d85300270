#include "gui/addon_set_name_dialog.h"

#include "core/addons/addon_sets.h"
#include "core/text/text_rules.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddonSetNameDialog::AddonSetNameDialog(const TranslatableTexts& texts, const QString& name,
                                       QWidget* parent)
    : QDialog(parent)
    , m_nameEdit(new QLineEdit(name, this))
{
    setObjectName(QStringLiteral("addonSetNameDialog"));
    setWindowTitle(QApplication::applicationName());
    auto* label =
        new QLabel(QString(texts[TextId::addonSetName]).replace(u'&', QStringLiteral("&&")), this);
    label->setBuddy(m_nameEdit);
    m_nameEdit->setObjectName(QStringLiteral("edtAddonSetName"));
    // No maximum length of the field's own: it would cut a pasted name to
    // fit, where OK refuses a name too long.
    m_nameEdit->setMinimumWidth(360);
    m_nameEdit->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A disabled OK says nothing: the one reason a typed name cannot show is said.
    auto* tooLong = new QLabel(
        substituted(texts[TextId::addonSetNameTooLong], u"%d", QString::number(longestSetName)),
        this);
    tooLong->setObjectName(QStringLiteral("lblAddonSetNameTooLong"));
    tooLong->setWordWrap(true);
    const auto allowName = [this, tooLong] {
        m_okButton->setEnabled(isValidSetName(this->name()));
        tooLong->setVisible(isTooLongSetName(this->name()));
    };
    connect(m_nameEdit, &QLineEdit::textChanged, this, allowName);
    allowName();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_nameEdit);
    layout->addWidget(tooLong);
    layout->addWidget(buttons);
}

QString AddonSetNameDialog::name() const
{
    return m_nameEdit->text();
}

#pragma once

#include "core/i18n/translatable_texts.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the name of an addon set; OK takes only a name a set may have.
class AddonSetNameDialog : public QDialog {
    Q_OBJECT

public:
    AddonSetNameDialog(const TranslatableTexts& texts, const QString& name,
                       QWidget* parent = nullptr);

    QString name() const;

private:
    QLineEdit* m_nameEdit;
    QPushButton* m_okButton;
};

#pragma once

#include "addons/load_order.h"
#include "app/translatable_texts.h"

#include <QDialog>

class LoadOrderList;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// The multiple addon dialog: the player builds a load order out of the
// available addons. The lists only show the editor's state; every operation
// goes through it.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    TForm2(const TranslatableTexts& texts, QWidget* owner);

    // Shows these lists; the dialog edits them until it closes.
    void setEditor(const LoadOrderEditor& editor);
    const LoadOrderEditor& editor() const { return m_editor; }

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* ListBox1;
    LoadOrderList* ListBox2;
    QWidget* Panel1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void Button1Click();
    void Button2Click();
    void ListBox1DblClick();
    void SpeedButton1Click();
    void ListBox2DblClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const TranslatableTexts& texts);
    void arrangeControls();
    void showLists(const LoadOrderEditor::Selection& selection);
    void entryDropped(int from, int to);

    LoadOrderEditor m_editor{{}, {}};
};

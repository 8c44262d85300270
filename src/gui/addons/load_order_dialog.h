#pragma once

#include "core/addons/addon_overlaps.h"
#include "core/addons/load_order_editor.h"
#include "core/i18n/translatable_texts.h"

#include <QDialog>
#include <QFutureWatcher>

#include <memory>
#include <stop_token>

class LoadOrderList;
class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

// The multiple addon dialog: the player builds a load order out of the
// available addons. The lists only show the editor's state; every operation
// goes through it.
class QThreadPool;

class LoadOrderDialog : public QDialog {
    Q_OBJECT

public:
    // The finder outlives the dialog, so that the next dialog finds the
    // archives it has listed without reading them again.
    LoadOrderDialog(const TranslatableTexts& texts, std::shared_ptr<AddonOverlapFinder> finder,
                    QWidget* owner);
    // Stops the searches still running: nobody waits for them any more.
    ~LoadOrderDialog() override;

    // Shows these lists; the dialog edits them until it closes.
    void setEditor(const LoadOrderEditor& editor);
    const LoadOrderEditor& editor() const { return m_editor; }

    QListWidget* availableList() const { return m_availableList; }
    QListWidget* loadOrderList() const;
    QPushButton* applyButton() const { return m_applyButton; }

    // Where the dialogs search, apart from Qt's global pool: the raster
    // engine splits large fills over that one and waits for them, so
    // searches filling it would hold the painting up.
    static QThreadPool& overlapSearches();

public slots:
    // The selected available addon goes before the selected load-order entry.
    void addSelected();
    // The selected load-order entry goes back to the available addons.
    void removeSelected();
    void moveSelectedUp();
    void moveSelectedDown();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTexts(const TranslatableTexts& texts);
    void addActions();
    void focusOtherList();
    void arrangeControls();
    void showLists(const LoadOrderEditor::Selection& selection);
    // Only the arrows that would change something can be pressed.
    void enableArrowButtons();
    void entryDropped(int from, int before);
    // Finds the overlaps of the load order off the window's thread; the line
    // shows them when the newest search ends.
    void findOverlaps();
    void showOverlaps(const OverlapReport& report);
    void showOverlapLine();
    int overlapLineHeight() const;

    QLabel* m_availableLabel;
    QLabel* m_loadOrderLabel;
    QListWidget* m_availableList;
    LoadOrderList* m_loadOrderList;
    QWidget* m_arrowPanel;
    QToolButton* m_addButton;
    QToolButton* m_removeButton;
    QToolButton* m_moveUpButton;
    QToolButton* m_moveDownButton;
    QPushButton* m_applyButton;
    QPushButton* m_cancelButton;
    QLabel* m_overlapLabel;
    QAction* m_addAction = nullptr;
    QAction* m_removeAction = nullptr;
    QAction* m_moveUpAction = nullptr;
    QAction* m_moveDownAction = nullptr;

    TranslatableTexts m_texts;
    LoadOrderEditor m_editor{{}, {}};
    std::shared_ptr<AddonOverlapFinder> m_overlapFinder;
    QFutureWatcher<OverlapReport> m_overlapSearch;
    std::stop_source m_overlapSearchesStop;
    QString m_overlapLine; // in full; the label shows as much as fits
};

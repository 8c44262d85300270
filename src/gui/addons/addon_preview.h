#pragma once

#include "core/i18n/translatable_texts.h"

#include <QDialog>
#include <QSet>

class ImageControl;
class QAction;
class PreviewImageLoader;

// The modal window that shows an addon's preview images one at a time in a
// black frame: arrow keys step through them when released, any other key or a
// click of the primary button closes it. The images arrive from `images`
// while it is open; stepping to one still to come shows it once it arrives.
class AddonPreview : public QDialog {
    Q_OBJECT

public:
    // `images` holds at least one picture and outlives the window.
    AddonPreview(const PreviewImageLoader& images, const TranslatableTexts& texts, QWidget* owner);

    // The largest area a picture is shown in, for the desktop as it is now
    // and a preview of `owner`.
    static QSize largestPictureArea(const QWidget* owner);

    int previewIndex() const { return m_previewIndex; }
    // The pictures and the images still to come.
    int imageCount() const;
    ImageControl* previewImage() const { return m_previewImage; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // An arrow key steps to the previous or next image; any other key closes.
    void stepOrClose(int key);
    void showPreview(int index);
    // A press or release of a button at `position` in the window.
    void pressOrRelease(const QMouseEvent& event, QPoint position);
    // The caption and the shown picture, after images arrived or fell out.
    void imagesChanged();

    const PreviewImageLoader& m_images;
    const TranslatableTexts m_texts;
    ImageControl* m_previewImage;
    QAction* m_previousAction;
    QAction* m_nextAction;
    int m_previewIndex = 0;
    QSet<int> m_pressedKeys;     // pressed while the window was open, not yet released
    bool m_clickStarted = false; // the primary button was pressed on the window
};

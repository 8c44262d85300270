#pragma once

#include "core/i18n/translatable_texts.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QSet>

class ImageControl;

// The modal window that shows an addon's preview images one at a time in a
// black frame: arrow keys step through them when released, any other key or a
// click closes it. It keeps the images as read and decodes the shown one anew.
class AddonPreview : public QDialog {
    Q_OBJECT

public:
    // `previewStreams` holds at least one decodable picture.
    AddonPreview(const QList<QByteArray>& previewStreams, const TranslatableTexts& texts,
                 QWidget* owner);

    int previewIndex() const { return m_previewIndex; }
    ImageControl* previewImage() const { return m_previewImage; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // An arrow key steps to the previous or next image; any other key closes.
    void stepOrClose(int key);
    void showPreview(int index);

    const QList<QByteArray> m_previewStreams;
    ImageControl* m_previewImage;
    const QString m_pictureName; // its accessible name, with the number and the count to fill in
    int m_previewIndex = 0;
    QSet<int> m_pressedKeys; // pressed while the window was open, not yet released
};

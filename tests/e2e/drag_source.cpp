// A small window that drags the files named on its command line, as a file
// manager does, when the mouse is pressed on it: the end-to-end tests drop
// them onto the launcher through the X server's own drag and drop.
// Usage: drag_source <file>...

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> files)
        : m_files(std::move(files))
    {
        setWindowTitle(QStringLiteral("drag source"));
        resize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* data = new QMimeData;
        data->setUrls(m_files);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    const QList<QUrl> m_files;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QList<QUrl> files;
    for (const QString& argument : application.arguments().mid(1))
        files.append(QUrl::fromLocalFile(argument));
    DragSource source(files);
    source.move(0, 0);
    source.show();
    return application.exec();
}

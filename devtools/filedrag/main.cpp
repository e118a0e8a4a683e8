// filedrag FILE...: one row per file. Pressing a row and moving the
// pointer drags its file as a file manager does (its address, as
// text/uri-list, copied); once the drag is over the window prints whether
// the drop was taken.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

class FileRow : public QLabel
{
public:
    FileRow(const QString& text, const QList<QUrl>& urls) : QLabel(text), m_urls(urls)
    {
        // Large, plain rows: a journey reads their names off the screen.
        setMargin(10);
        setFrameShape(QFrame::Box);
        QFont big = font();
        big.setPointSize(16);
        setFont(big);
        setMinimumWidth(260);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = event->position().toPoint();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_pressed.isNull()
            || (event->position().toPoint() - m_pressed).manhattanLength() < QApplication::startDragDistance())
            return;
        m_pressed = QPoint();
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setUrls(m_urls);
        drag->setMimeData(mime);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
        // What the drop target answered, for whoever started this window.
        std::printf("%s\n", done == Qt::IgnoreAction ? "refused" : "taken");
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
    QPoint m_pressed;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("filedrag"));
    auto* layout = new QVBoxLayout(&window);
    for (const QString& arg : app.arguments().mid(1))
        layout->addWidget(new FileRow(QFileInfo(arg).fileName(), {QUrl::fromLocalFile(QFileInfo(arg).absoluteFilePath())}));
    window.show();
    return app.exec();
}

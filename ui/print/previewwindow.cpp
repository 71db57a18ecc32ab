// The preview window: a copy of the map, centred on a window that fills the screen, at one of three zoom steps.
#include "ui/print/previewwindow.h"

#include "core/pixelpoint.h"
#include "model/print/previewlayout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

PreviewWindow::PreviewWindow(const QImage &map, QSize canvasOuter, const QIcon &icon,
                             QWidget *parent)
    : QDialog(parent)
    // A deep copy: an image made over someone else's pixels would share them.
    , m_map(map.copy())
    , m_canvasOuter(canvasOuter)
{
    setWindowTitle(caption());
    setWindowIcon(icon);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    setPalette(palette);
    setAutoFillBackground(true);
}

QString PreviewWindow::caption()
{
    return QStringLiteral("♪ソモラ（プレビュー）");
}

void PreviewWindow::showModal()
{
    // Without a window manager nobody acts on the maximised state, so the
    // window takes the room a maximised window would have itself.
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void PreviewWindow::layOut()
{
    const QRect placed = PreviewLayout::place(size(), m_canvasOuter, m_step);
    if (placed.size() != m_imageGeometry.size())
        m_shown = QPixmap::fromImage(
            m_map.scaled(placed.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    update(m_imageGeometry);
    m_imageGeometry = placed;
    update(m_imageGeometry);
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void PreviewWindow::paintEvent(QPaintEvent *event)
{
    const QRect dirty = event->rect() & m_imageGeometry;
    if (dirty.isEmpty())
        return;
    QPainter p(this);
    p.drawPixmap(dirty.topLeft(), m_shown, dirty.translated(-m_imageGeometry.topLeft()));
}

// A click is a press and a release of the left button, both on the image.
void PreviewWindow::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnImage = event->button() == Qt::LeftButton
        && m_imageGeometry.contains(PixelPoint::of(event->position()));
}

void PreviewWindow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressedOnImage && event->button() == Qt::LeftButton
        && m_imageGeometry.contains(PixelPoint::of(event->position()));
    m_pressedOnImage = false;
    if (!click)
        return;
    m_step = PreviewLayout::nextStep(m_step);
    layOut();
}

// The second press of a double click is no click of its own: a double click
// steps the zoom once.
void PreviewWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    m_pressedOnImage = false;
}

// Escape ends the preview as its close box does, as in any viewer; the
// window has no button for Enter to press, so that does nothing.
void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

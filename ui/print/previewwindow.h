// The preview window: a copy of the map, centred on a window that fills the screen, at one of three zoom steps.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPixmap>

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    // The map is copied now, so edits made after the press do not reach the
    // preview. Each window starts at zoom step 0.
    PreviewWindow(const QImage &map, QSize canvasOuter, const QIcon &icon,
                  QWidget *parent = nullptr);

    // Shows the window maximised and returns once its close box or Escape
    // ends it.
    void showModal();

    static QString caption();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layOut();

    const QImage m_map;
    const QSize m_canvasOuter;
    int m_step = 0;
    // Empty until the window has first been laid out.
    QRect m_imageGeometry;
    // The map at the present step's size, scaled once per layout rather than on every paint.
    QPixmap m_shown;
    bool m_pressedOnImage = false;
};

// The yardstick for start-up of a window that draws Japanese: a bare window of the main window's size with one line in IPA Gothic.
#include "bench/firstpaintprobe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    QLabel window(QStringLiteral("地図を描く小さなエディタ"));
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(12);
    window.setFont(font);
    window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setFixedSize(730, 516);
    window.setWindowTitle(QStringLiteral("bare"));
    probe.watch(&window);
    window.show();
    return app.exec();
}

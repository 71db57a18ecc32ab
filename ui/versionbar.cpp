// The dark strip across the top of the main window: the version at its right, the companion's banner over it.
#include "ui/versionbar.h"

#include "core/uistyle.h"
#include "ui/mainwindowlayout.h"

#include <QFontMetrics>
#include <QPainter>

namespace Layout = MainWindowLayout;

QString VersionBar::text(int major, int minor)
{
    return QStringLiteral("Ver. %1.%2     ").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

VersionBar::VersionBar(const QString &text, bool banner)
    : m_text(text)
    , m_banner(banner)
{
}

void VersionBar::paint(QPainter &p, const QRect &dirty) const
{
    if (!dirty.intersects(Layout::VersionBar))
        return;
    p.fillRect(Layout::VersionBar & dirty, UiStyle::colour(UiStyle::TitleBackground));
    const QFont font = UiStyle::font(UiStyle::PGothic, 9);
    p.setFont(font);
    p.setPen(UiStyle::colour(UiStyle::TitleText));
    // Measured with its trailing spaces, which hold it off the right edge.
    const int advance = QFontMetrics(font).horizontalAdvance(m_text);
    p.drawText(QRect(Layout::VersionBar.right() + 1 - advance, 0, advance,
                     Layout::VersionBar.height()),
               Qt::AlignLeft | Qt::AlignTop, m_text);
    if (m_banner && dirty.intersects(Layout::Banner)) {
        p.setFont(UiStyle::font(UiStyle::PGothic, 9, true));
        p.setPen(UiStyle::colour(UiStyle::BannerText));
        p.drawText(Layout::Banner, Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("[ ♪ケルノに置く文字画像を作成 ]"));
    }
}

// Saving the map on the desktop and opening it in a paint program.
#include "model/files/paintexport.h"

#include "core/prompter.h"
#include "model/files/filenamecleaner.h"
#include "model/files/paintprogram.h"
#include "model/map/picturefile.h"

#include <QDir>

PaintExport::PaintExport(Prompter &prompter, Launcher &launcher, const QString &desktopFolder,
                         const QString &windowCaption)
    : m_prompter(prompter)
    , m_launcher(launcher)
    , m_desktopFolder(desktopFolder)
    , m_caption(windowCaption)
{
}

void PaintExport::exportToPaint(const QImage &mapImage)
{
    const QString answer = m_prompter.input(
        QStringLiteral("先にbmp形式でデスクトップにファイル保存します。ファイル名を指定して下さい"),
        QStringLiteral("MSペイント起動"));
    // Without a desktop the path would land in the file system's root.
    if (answer.isEmpty() || m_desktopFolder.isEmpty())
        return;
    const QString path =
        m_desktopFolder + u'/' + FileNameCleaner::cleanFileName(answer) + QStringLiteral(".bmp");
    // A minimal desktop may have no desktop folder yet; the export makes it.
    QDir().mkpath(m_desktopFolder);
    // Paint is not started on an older export left in place, which is not
    // this map; the user learns why nothing opens.
    const Status saved = PictureFile::saveBmp(mapImage, path);
    if (!saved) {
        m_prompter.tell(QStringLiteral("地図画像をデスクトップに保存できませんでした。\n")
                            + QDir::toNativeSeparators(path) + u'\n' + saved.reason(),
                        QStringLiteral("デスクトップへの保存"), Prompter::Icon::Warning);
        return;
    }

    m_prompter.tell(QStringLiteral("ペイントを起動します"), m_caption);
    PaintProgram::start(m_launcher, path);
}

// Opening, saving and deleting map files in the maps folder.
#include "files/mapfiles.h"

#include "app/prompter.h"
#include "map/picture.h"
#include "map/picturefile.h"
#include "map/sizerule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int Cell = SizeRule::Cell;

void warn(Prompter &prompter, const QString &text, const QString &title)
{
    Prompter::Message message;
    message.text = text;
    message.title = title;
    message.icon = Prompter::Icon::Warning;
    prompter.message(message);
}

bool confirm(Prompter &prompter, const QString &text, const QString &title)
{
    Prompter::Message question;
    question.text = text;
    question.title = title;
    question.buttons = Prompter::Buttons::YesNo;
    question.icon = Prompter::Icon::Warning;
    return prompter.message(question) == Prompter::Yes;
}

} // namespace

MapFiles::MapFiles(Prompter &prompter, Document &document, const QString &folder)
    : m_prompter(prompter)
    , m_document(document)
    , m_folder(folder)
{
}

QString MapFiles::pathFor(const QString &name) const
{
    return m_folder + u'/' + name;
}

QSize MapFiles::cellsForPicture(QSize pixels)
{
    return QSize(qBound(SizeRule::MinColumns, (pixels.width() + 2) / Cell, SizeRule::MaxColumns),
                 qBound(SizeRule::MinRows, (pixels.height() + 2) / Cell, SizeRule::MaxRows));
}

bool MapFiles::isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'*' || c == u'?' || c == QChar(0))
            return false;
    }
    return true;
}

MapFiles::Outcome MapFiles::openMap(const QString &name)
{
    const QString path = pathFor(name);
    const QString title = QStringLiteral("開く");
    if (!QFileInfo(path).isFile()) {
        warn(m_prompter, QStringLiteral("ファイルがありません"), title);
        return Outcome::Missing;
    }
    // Read in full before the map is touched, so a bad file costs nothing.
    std::optional<QImage> loaded = PictureFile::load(path);
    if (!loaded || loaded->isNull()) {
        warn(m_prompter, QStringLiteral("地図ファイルを読み込めませんでした。\n") + path, title);
        return Outcome::Unreadable;
    }
    // A picture larger than the largest map opens at that size showing its
    // top-left; only that part can ever be shown, so only that part is kept.
    const QSize largest(SizeRule::MaxColumns * Cell, SizeRule::MaxRows * Cell);
    if (loaded->width() > largest.width() || loaded->height() > largest.height())
        *loaded = loaded->copy(QRect(QPoint(0, 0), loaded->size().boundedTo(largest)));
    const QSize cells = cellsForPicture(loaded->size());

    m_document.setColumnsText(QString());
    m_document.setRowsText(QString());
    // Assigning a picture discards every drawing and the canvas takes its size.
    m_document.picture().assignPicture(*loaded);
    m_document.pictureChanged();
    m_document.setColumnsText(QString::number(cells.width()));
    m_document.setRowsText(QString::number(cells.height()));
    return Outcome::Done;
}

QSize MapFiles::cellsToSave() const
{
    // A number the size rule refused stays in its box; the map on screen is
    // what the user sees and means to save.
    if (const auto cells = SizeRule::cells(m_document.columnsText(), m_document.rowsText()))
        return *cells;
    const QSize inner = m_document.picture().size();
    return QSize(inner.width() / Cell, inner.height() / Cell);
}

MapFiles::Outcome MapFiles::saveMap(const QString &name)
{
    const QString path = pathFor(name);
    const QString title = QStringLiteral("保存");
    if (QFileInfo::exists(path)
        && !confirm(m_prompter, name + QStringLiteral(" は既に存在します。上書き保存しますか？"),
                    title))
        return Outcome::Declined;

    Picture &picture = m_document.picture();
    picture.assignPicture(picture.image());
    picture.resize(cellsToSave() * Cell);
    m_document.pictureChanged();

    QString reason;
    if (!PictureFile::saveBmp(picture.image(), path, &reason)) {
        warn(m_prompter, QStringLiteral("保存できませんでした。\n") + path + u'\n' + reason, title);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

MapFiles::Outcome MapFiles::deleteMap(const QString &name)
{
    if (!isPlainName(name))
        return Outcome::Refused;
    const QString path = pathFor(name);
    if (!QFileInfo(path).isFile())
        return Outcome::Missing;
    if (!confirm(m_prompter, name + QStringLiteral(" を削除しますか？"), QStringLiteral("削除")))
        return Outcome::Declined;

    QFile::remove(path);

    // Only a real folder inside the maps folder: a side folder that is a link
    // elsewhere must not cost the files it points at.
    const QString sideFolder = path + QStringLiteral(".files");
    const QFileInfo side(sideFolder);
    const QString expected = QFileInfo(m_folder).canonicalFilePath() + u'/' + side.fileName();
    if (side.isDir() && side.canonicalFilePath() == expected) {
        QDir dir(sideFolder);
        const QStringList files =
            dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &file : files)
            dir.remove(file);
    }
    return Outcome::Done;
}

// The companion programs beside this one: started with the map, their pictures pasted when handed back, ours handed back at close.
#include "link/companionlink.h"

#include "core/ids.h"
#include "core/launcher.h"
#include "core/prompter.h"
#include "core/regularfile.h"
#include "core/virtualkeys.h"
#include "link/commandsender.h"
#include "link/commandtext.h"
#include "link/companionprogram.h"
#include "link/windowactivator.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The exchange files in the shared folder. Every one of ours is a BMP file
// whatever its name, written whole before it replaces the old one, so a
// companion never reads half a picture.
const QString MapForPrinting = QStringLiteral("somo.sys");
const QString HandedBackPicture = QStringLiteral("mmap.sys");
// Its presence says a companion's picture may be pasted.
const QString CallerMark = QStringLiteral("tapp5m.sys");
const QString MapForImageCompanion = QStringLiteral("keru.sys");

// The close waits no longer than this for the image companion to take its
// text: a companion that hangs must not keep this program from ending.
constexpr std::chrono::milliseconds HandBackTime = std::chrono::seconds(3);

} // namespace

CompanionLink::CompanionLink(Setup setup)
    : m_setup(std::move(setup))
{
}

bool CompanionLink::calledByImageCompanion(const QString &commandLine)
{
    return commandLine == QLatin1String("keru");
}

QString CompanionLink::imageCompanionCaption()
{
    return Captions::imageCompanion();
}

QString CompanionLink::sharedPath(const QString &fileName) const
{
    return QDir(m_setup.sharedFolder).filePath(fileName);
}

void CompanionLink::printWithImageCompanion()
{
    const QString path = sharedPath(MapForPrinting);
    const Status saved = PictureFile::saveBmp(m_setup.document.image(), path);
    // Started without it, the companion would print an old map or none.
    if (!saved) {
        m_setup.prompter.tell(QStringLiteral("地図画像を♪ケルノに渡せませんでした。\n")
                                  + QDir::toNativeSeparators(path) + u'\n' + saved.reason(),
                              m_setup.caption, Prompter::Icon::Warning);
        return;
    }
    launch(CompanionProgram(CompanionProgram::Kind::Image));
}

void CompanionLink::makeDecoratedText()
{
    launch(CompanionProgram(CompanionProgram::Kind::DecoratedText));
}

void CompanionLink::makeIcon()
{
    launch(CompanionProgram(CompanionProgram::Kind::Icon));
}

void CompanionLink::launch(const CompanionProgram &program)
{
    const QString path = QDir(m_setup.programFolder).filePath(program.fileName());
    if (!QFileInfo(path).isFile()) {
        const Prompter::Answer answer = m_setup.prompter.message(
            {program.installQuestion(m_setup.majorVersion), m_setup.caption,
             Prompter::Buttons::YesNo, Prompter::Icon::None, 0});
        if (answer == Prompter::Yes)
            m_setup.openHomePage();
        return;
    }
    // The companion finds its own files beside it, as when started from its folder.
    const Status started =
        m_setup.launcher.start(path, {CompanionProgram::argument()}, m_setup.programFolder);
    if (!started)
        m_setup.prompter.tell(QDir::toNativeSeparators(path)
                                  + QStringLiteral(" を起動できませんでした。\n") + started.reason(),
                              m_setup.caption, Prompter::Icon::Warning);
}

void CompanionLink::pasteHandedBack(EditUnit &unit)
{
    if (!RegularFile::exists(sharedPath(CallerMark)))
        return;
    // Nothing readable to paste: a question about an unchanged map would
    // only puzzle the user.
    const Expected<QImage> picture =
        PictureFile::load(sharedPath(HandedBackPicture), PictureFile::Use::Shown);
    if (!picture)
        return;
    unit.pastePicture(*picture, false);
    const Prompter::Answer answer = m_setup.prompter.message(
        {QStringLiteral("よろしいですか？"), m_setup.caption, Prompter::Buttons::YesNo,
         Prompter::Icon::None, 0});
    if (answer == Prompter::No)
        unit.discard();
}

void CompanionLink::handBack(const QString &commandLine)
{
    if (commandLine.isEmpty())
        return;
    // The program is closing: a failed step can only be passed over.
    const QImage &map = m_setup.document.image();
    PictureFile::saveBmp(map, sharedPath(CallerMark));
    if (calledByImageCompanion(commandLine)) {
        WindowActivator::bringToFront(imageCompanionCaption());
        PictureFile::saveBmp(map, sharedPath(MapForImageCompanion));
    }
    CommandSender::send(imageCompanionCaption(),
                        CommandText::format(VirtualKeys::F11, VirtualKeys::ShiftKey), HandBackTime);
}

// The three companion programs of the series that lie beside this one, and what the user is told when one is missing.
#include "link/companionprogram.h"

CompanionProgram::CompanionProgram(Kind kind)
    : m_kind(kind)
{
}

QString CompanionProgram::fileName() const
{
    QString name;
    switch (m_kind) {
    case Kind::Image: name = QStringLiteral("keru"); break;
    case Kind::DecoratedText: name = QStringLiteral("pitra"); break;
    case Kind::Icon: name = QStringLiteral("dufo"); break;
    }
#ifdef Q_OS_WIN
    name += QStringLiteral(".exe");
#endif
    return name;
}

QString CompanionProgram::productLabel() const
{
    switch (m_kind) {
    case Kind::Image: return QStringLiteral("Tovaki♪ラピコシリーズ ♪ケルノ Ver");
    case Kind::DecoratedText: return QStringLiteral("Tovaki♪ラピコシリーズ ♪ピトラ Ver");
    case Kind::Icon: return QStringLiteral("Tovaki♪ラピコシリーズ ♪ドゥフォ Ver");
    }
    return QString();
}

QString CompanionProgram::installQuestion(int majorVersion) const
{
    // The number follows "Ver" directly; the sentence brings its own space.
    return productLabel() + QString::number(majorVersion)
           + QStringLiteral(" をインストールする必要があります。\nインストールしますか？");
}

QString CompanionProgram::argument()
{
    return QStringLiteral("somo");
}

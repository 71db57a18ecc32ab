// The file panel through which maps are opened, saved and deleted.
#include "files/filepanel.h"

FilePanel::FilePanel(QWidget *parent)
    : SidePanel(QSize(305, 337), QStringLiteral("　開く"), 20, 256, parent)
{
}

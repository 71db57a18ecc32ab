// The file panel through which maps are opened, saved and deleted.
#pragma once

#include "app/sidepanel.h"

class FilePanel : public SidePanel
{
    Q_OBJECT
public:
    explicit FilePanel(QWidget *parent = nullptr);
};

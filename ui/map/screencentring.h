// Places a top-level window in the middle of the screen, its frame counted once the window manager has told it.
#pragma once

class QWidget;

class ScreenCentring
{
public:
    // Centres by the frame the window has now: none before it is first shown.
    static void centre(QWidget &window);
    // Centres again the first time the window has a frame of its own. A window
    // manager tells the frame only once the window is up, so the first placing
    // could only go by the client area; without one there is no frame and that
    // placing stands. After that the window stays where the user leaves it.
    void centreWithFrame(QWidget &window);

private:
    bool m_done = false;
};

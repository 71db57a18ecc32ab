// Tells assistive technology what the program's drawn controls are: the main window a frame, the canvas and the palette graphics with values in words.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

class AccessibleFactory
{
public:
    // Once for the application; installing again changes nothing.
    static void install();

private:
    static QAccessibleInterface *create(const QString &className, QObject *object);
};

// The font of the road-number signs and the outlined text: the family the user chose, always bold.
#pragma once

#include <QFont>
#include <QString>

class TextFont
{
public:
    static constexpr double Points = 9.75;

    static QString startFamily();

    QString family() const { return m_family; }
    void setFamily(const QString &family) { m_family = family; }
    QFont font() const;

private:
    QString m_family = startFamily();
};

// Handing a finished PDF to a CUPS queue, and telling why a queue cannot take it.
#pragma once

#include "core/result.h"

#include <QList>
#include <QPair>
#include <QString>

class CupsQueue
{
public:
    explicit CupsQueue(QString name);

    // Fails, naming the queue, when it does not exist, is stopped or
    // rejects jobs.
    Status ready() const;

    // Submits the file as one job with the given options ("media",
    // "landscape", ...); fails with the reason CUPS gives.
    Status submit(const QString &pdfPath, const QString &title,
                  const QList<QPair<QByteArray, QByteArray>> &options) const;

private:
    QString m_name;
};

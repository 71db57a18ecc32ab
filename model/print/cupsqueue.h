// Handing a finished PDF to a CUPS queue, and telling why a queue cannot take it.
#pragma once

#include "core/result.h"
#include "model/print/printlayout.h"

#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QSizeF>
#include <QString>

#include <optional>

class CupsQueue
{
public:
    explicit CupsQueue(QString name);

    // A sheet as the queue's driver describes it, upright: its size and the
    // margins it cannot print in, in millimetres.
    struct Media
    {
        QSizeF sizeMm;
        QMarginsF marginsMm;
    };
    // What the queue's driver says about its paper and its turn for
    // landscape pages.
    struct Description
    {
        // The paper it prints on unless told otherwise; nothing when the
        // server does not say.
        std::optional<Media> defaultMedia;
        // Every sheet it offers, in the server's order.
        QList<Media> media;
        PrintLayout::LandscapeTurn landscapeTurn = PrintLayout::LandscapeTurn::CounterClockwise;
    };
    // Nothing when the server does not know the queue or cannot be asked.
    std::optional<Description> describe() const;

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

// Handing a finished PDF to a CUPS queue through libcups, and telling why a queue cannot take it.
#include "model/print/cupsqueue.h"

#include "model/print/cupslibrary.h"

#include <QFile>
#include <QTemporaryFile>

#include <iterator>
#include <memory>
#include <utility>

namespace {

// printer-state as IPP numbers it; 3 and 4 are idle and printing.
constexpr int PrinterStopped = 5;
// orientation-requested as IPP numbers it: a quarter turn clockwise.
constexpr int ReverseLandscape = 5;
constexpr qint64 ChunkSize = 64 * 1024;
constexpr int ConnectTimeoutMs = 5000;

struct DestDeleter
{
    const CupsLibrary &cups;
    void operator()(cups_dest_t *dest) const { cups.freeDests(1, dest); }
};

bool serverAnswers(const CupsLibrary &cups)
{
    http_t *http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(),
                                1, ConnectTimeoutMs, nullptr);
    if (!http)
        return false;
    cups.close(http);
    return true;
}

// The queue's address, and the path on the server that requests for it go to.
struct QueueAddress
{
    QByteArray uri;
    QByteArray resource;
};

QueueAddress addressOf(const CupsLibrary &cups, const QByteArray &name)
{
    char uri[HTTP_MAX_URI];
    cups.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.port(),
                     "/printers/%s", name.constData());
    // The name stays escaped in the path.
    char scheme[32], userPass[HTTP_MAX_VALUE], host[HTTP_MAX_HOST], resource[HTTP_MAX_URI];
    int port = 0;
    cups.separateUri(HTTP_URI_CODING_NONE, uri, scheme, sizeof scheme, userPass, sizeof userPass,
                     host, sizeof host, &port, resource, sizeof resource);
    return {uri, resource};
}

// IPP gives lengths in hundredths of a millimetre.
double hundredthsToMm(const CupsLibrary &cups, ipp_t *collection, const char *name, bool *found)
{
    ipp_attribute_t *value = cups.findAttribute(collection, name, IPP_TAG_INTEGER);
    if (!value) {
        *found = false;
        return 0;
    }
    return cups.getInteger(value, 0) / 100.0;
}

// A sheet's size and margins from a media-col collection; nothing when it
// lacks one of them or leaves nothing to print on.
std::optional<CupsQueue::Media> mediaOf(const CupsLibrary &cups, ipp_t *col)
{
    ipp_attribute_t *sizeAttribute =
        col ? cups.findAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *size = sizeAttribute ? cups.getCollection(sizeAttribute, 0) : nullptr;
    if (!size)
        return std::nullopt;
    bool found = true;
    const QSizeF sheet(hundredthsToMm(cups, size, "x-dimension", &found),
                       hundredthsToMm(cups, size, "y-dimension", &found));
    const QMarginsF margins(hundredthsToMm(cups, col, "media-left-margin", &found),
                            hundredthsToMm(cups, col, "media-top-margin", &found),
                            hundredthsToMm(cups, col, "media-right-margin", &found),
                            hundredthsToMm(cups, col, "media-bottom-margin", &found));
    if (!found || sheet.width() <= margins.left() + margins.right()
        || sheet.height() <= margins.top() + margins.bottom())
        return std::nullopt;
    return CupsQueue::Media{sheet, margins};
}

// The server does not pass a driver's turn on as an attribute: it stands in
// the driver's description, which the server hands out whole. A driver that
// does not say turns counter-clockwise, as the description format defines.
PrintLayout::LandscapeTurn driverTurn(const CupsLibrary &cups, const QByteArray &resource)
{
    QTemporaryFile ppd;
    if (!ppd.open()
        || cups.getFd(CUPS_HTTP_DEFAULT, (resource + ".ppd").constData(), int(ppd.handle()))
               != HTTP_STATUS_OK)
        return PrintLayout::LandscapeTurn::CounterClockwise;
    ppd.seek(0);
    static const QByteArray keyword = "*LandscapeOrientation:";
    while (!ppd.atEnd()) {
        const QByteArray line = ppd.readLine().trimmed();
        if (line.startsWith(keyword))
            return line.mid(keyword.size()).trimmed() == "Minus90"
                       ? PrintLayout::LandscapeTurn::Clockwise
                       : PrintLayout::LandscapeTurn::CounterClockwise;
    }
    return PrintLayout::LandscapeTurn::CounterClockwise;
}

// The job's request made here rather than by cupsCreateJob, which first
// fetches every attribute of the queue twice: that alone takes longer than
// drawing the pages. Nothing for a refused request.
int createJob(const CupsLibrary &cups, const QByteArray &name, const QByteArray &title,
              int optionCount, cups_option_t *options)
{
    const QueueAddress address = addressOf(cups, name);
    ipp_t *request = cups.newRequest(IPP_OP_CREATE_JOB);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                   address.uri.constData());
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                   cups.user());
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                   title.constData());
    cups.encodeOptions(request, optionCount, options, IPP_TAG_OPERATION);
    cups.encodeOptions(request, optionCount, options, IPP_TAG_JOB);
    ipp_t *response = cups.doRequest(CUPS_HTTP_DEFAULT, request, address.resource.constData());
    ipp_attribute_t *id = cups.findAttribute(response, "job-id", IPP_TAG_INTEGER);
    const int job =
        id && cups.lastError() <= IPP_STATUS_OK_CONFLICTING ? cups.getInteger(id, 0) : 0;
    cups.deleteIpp(response);
    return job;
}

QString lastCupsError(const CupsLibrary &cups)
{
    return QString::fromUtf8(cups.lastErrorString());
}

Status notPrinted(const QString &name, const QString &reason)
{
    return Status::failure(
        QStringLiteral("プリンタ「%1」で印刷できませんでした。\n%2").arg(name, reason));
}

Status noLibrary(const QString &name)
{
    return Status::failure(
        QStringLiteral("プリンタ「%1」を使えません。印刷サービス（CUPS）のライブラリを読み込めませんでした。")
            .arg(name));
}

} // namespace

CupsQueue::CupsQueue(QString name)
    : m_name(std::move(name))
{
}

std::optional<CupsQueue::Description> CupsQueue::describe() const
{
    const CupsLibrary *cups = CupsLibrary::instance();
    if (!cups || m_name.isEmpty())
        return std::nullopt;
    // The printable areas as the server derives them from the driver's
    // description, or as a driverless printer reports them: the same
    // attributes either way.
    const QueueAddress address = addressOf(*cups, m_name.toUtf8());
    ipp_t *request = cups->newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                    address.uri.constData());
    cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups->user());
    static const char *const wanted[] = {"media-col-default", "media-col-database",
                                         "landscape-orientation-requested-preferred"};
    cups->addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                     int(std::size(wanted)), nullptr, wanted);
    ipp_t *response = cups->doRequest(CUPS_HTTP_DEFAULT, request, address.resource.constData());
    if (!response || cups->lastError() > IPP_STATUS_OK_CONFLICTING) {
        cups->deleteIpp(response);
        return std::nullopt;
    }
    Description description;
    if (ipp_attribute_t *col =
            cups->findAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION))
        description.defaultMedia = mediaOf(*cups, cups->getCollection(col, 0));
    if (ipp_attribute_t *database =
            cups->findAttribute(response, "media-col-database", IPP_TAG_BEGIN_COLLECTION)) {
        for (int i = 0; i < cups->getCount(database); ++i) {
            if (std::optional<Media> media = mediaOf(*cups, cups->getCollection(database, i)))
                description.media.append(*media);
        }
    }
    if (ipp_attribute_t *turn = cups->findAttribute(
            response, "landscape-orientation-requested-preferred", IPP_TAG_ENUM))
        description.landscapeTurn = cups->getInteger(turn, 0) == ReverseLandscape
                                        ? PrintLayout::LandscapeTurn::Clockwise
                                        : PrintLayout::LandscapeTurn::CounterClockwise;
    else
        description.landscapeTurn = driverTurn(*cups, address.resource);
    cups->deleteIpp(response);
    return description;
}

Status CupsQueue::ready() const
{
    // An empty name would ask libcups for the default queue instead.
    if (m_name.isEmpty())
        return Status::failure(
            QStringLiteral("印刷するプリンタが設定されていません。プリンタを設定して下さい。"));
    const CupsLibrary *cups = CupsLibrary::instance();
    if (!cups)
        return noLibrary(m_name);
    const QByteArray name = m_name.toUtf8();
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(
        cups->getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr), DestDeleter{*cups});
    if (!dest) {
        // libcups reports a server that does not answer as a missing queue.
        if (!serverAnswers(*cups))
            return Status::failure(
                QStringLiteral("プリンタ「%1」を使えません。印刷サービス（CUPS）に接続できませんでした。")
                    .arg(m_name));
        return Status::failure(
            QStringLiteral("プリンタ「%1」が見つかりません。プリンタの設定を確認して下さい。")
                .arg(m_name));
    }

    const char *state = cups->getOption("printer-state", dest->num_options, dest->options);
    if (state && QByteArray(state).toInt() == PrinterStopped)
        return Status::failure(
            QStringLiteral("プリンタ「%1」は停止しています。プリンタの状態を確認して下さい。")
                .arg(m_name));
    const char *accepting =
        cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting && qstrcmp(accepting, "true") != 0)
        return Status::failure(
            QStringLiteral("プリンタ「%1」は現在印刷を受け付けていません。プリンタの設定を確認して下さい。")
                .arg(m_name));
    return {};
}

Status CupsQueue::submit(const QString &pdfPath, const QString &title,
                         const QList<QPair<QByteArray, QByteArray>> &options) const
{
    const CupsLibrary *cups = CupsLibrary::instance();
    if (!cups)
        return noLibrary(m_name);
    QFile pdf(pdfPath);
    if (!pdf.open(QIODevice::ReadOnly))
        return notPrinted(m_name, pdf.errorString());

    const QByteArray name = m_name.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t *cupsOptions = nullptr;
    int optionCount = 0;
    for (const auto &[key, value] : options)
        optionCount = cups->addOption(key.constData(), value.constData(), optionCount, &cupsOptions);
    const int job = createJob(*cups, name, jobTitle, optionCount, cupsOptions);
    cups->freeOptions(optionCount, cupsOptions);
    if (job == 0)
        return notPrinted(m_name, lastCupsError(*cups));

    // A job left half-sent would hold the queue until the server gave up on it.
    const auto abandon = [&] {
        const QString reason = lastCupsError(*cups);
        cups->cancelJob(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return notPrinted(m_name, reason);
    };
    if (cups->startDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                            CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return abandon();
    while (!pdf.atEnd()) {
        const QByteArray chunk = pdf.read(ChunkSize);
        if (chunk.isEmpty()) {
            const QString reason = pdf.errorString();
            cups->finishDocument(CUPS_HTTP_DEFAULT, name.constData());
            cups->cancelJob(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return notPrinted(m_name, reason);
        }
        if (cups->writeRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), size_t(chunk.size()))
            != HTTP_STATUS_CONTINUE)
            return abandon();
    }
    if (cups->finishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING)
        return abandon();
    return {};
}

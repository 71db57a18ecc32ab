// Handing a finished PDF to a CUPS queue through libcups, and telling why a queue cannot take it.
#include "print/cupsqueue.h"

#include "print/cupslibrary.h"

#include <QFile>

#include <memory>
#include <utility>

namespace {

// printer-state as IPP numbers it; 3 and 4 are idle and printing.
constexpr int PrinterStopped = 5;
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

// The job's request made here rather than by cupsCreateJob, which first
// fetches every attribute of the queue twice: that alone takes longer than
// drawing the pages. Nothing for a refused request.
int createJob(const CupsLibrary &cups, const QByteArray &name, const QByteArray &title,
              int optionCount, cups_option_t *options)
{
    char uri[HTTP_MAX_URI];
    cups.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.port(),
                     "/printers/%s", name.constData());
    // The request goes to the path of that address, the name left escaped.
    char scheme[32], userPass[HTTP_MAX_VALUE], host[HTTP_MAX_HOST], resource[HTTP_MAX_URI];
    int port = 0;
    cups.separateUri(HTTP_URI_CODING_NONE, uri, scheme, sizeof scheme, userPass, sizeof userPass,
                     host, sizeof host, &port, resource, sizeof resource);
    ipp_t *request = cups.newRequest(IPP_OP_CREATE_JOB);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                   cups.user());
    cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                   title.constData());
    cups.encodeOptions(request, optionCount, options, IPP_TAG_OPERATION);
    cups.encodeOptions(request, optionCount, options, IPP_TAG_JOB);
    ipp_t *response = cups.doRequest(CUPS_HTTP_DEFAULT, request, resource);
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

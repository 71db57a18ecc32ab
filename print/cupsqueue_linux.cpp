// Handing a finished PDF to a CUPS queue through libcups, and telling why a queue cannot take it.
#include "print/cupsqueue.h"

#include <QFile>

#include <cups/cups.h>

#include <memory>
#include <utility>

namespace {

// printer-state as IPP numbers it; 3 and 4 are idle and printing.
constexpr int PrinterStopped = 5;
constexpr qint64 ChunkSize = 64 * 1024;
constexpr int ConnectTimeoutMs = 5000;

struct DestDeleter
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};

bool serverAnswers()
{
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                ConnectTimeoutMs, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

// The job's request made here rather than by cupsCreateJob, which first
// fetches every attribute of the queue twice: that alone takes longer than
// drawing the pages. Nothing for a refused request.
int createJob(const QByteArray &name, const QByteArray &title, int optionCount,
              cups_option_t *options)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.constData());
    // The request goes to the path of that address, the name left escaped.
    char scheme[32], userPass[HTTP_MAX_VALUE], host[HTTP_MAX_HOST], resource[HTTP_MAX_URI];
    int port = 0;
    httpSeparateURI(HTTP_URI_CODING_NONE, uri, scheme, sizeof scheme, userPass, sizeof userPass,
                    host, sizeof host, &port, resource, sizeof resource);
    ipp_t *request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.constData());
    cupsEncodeOptions2(request, optionCount, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, optionCount, options, IPP_TAG_JOB);
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, resource);
    ipp_attribute_t *id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    const int job = id && cupsLastError() <= IPP_STATUS_OK_CONFLICTING ? ippGetInteger(id, 0) : 0;
    ippDelete(response);
    return job;
}

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

Status notPrinted(const QString &name, const QString &reason)
{
    return Status::failure(
        QStringLiteral("プリンタ「%1」で印刷できませんでした。\n%2").arg(name, reason));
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
    const QByteArray name = m_name.toUtf8();
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    if (!dest) {
        // libcups reports a server that does not answer as a missing queue.
        if (!serverAnswers())
            return Status::failure(
                QStringLiteral("プリンタ「%1」を使えません。印刷サービス（CUPS）に接続できませんでした。")
                    .arg(m_name));
        return Status::failure(
            QStringLiteral("プリンタ「%1」が見つかりません。プリンタの設定を確認して下さい。")
                .arg(m_name));
    }

    const char *state = cupsGetOption("printer-state", dest->num_options, dest->options);
    if (state && QByteArray(state).toInt() == PrinterStopped)
        return Status::failure(
            QStringLiteral("プリンタ「%1」は停止しています。プリンタの状態を確認して下さい。")
                .arg(m_name));
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    if (accepting && qstrcmp(accepting, "true") != 0)
        return Status::failure(
            QStringLiteral("プリンタ「%1」は現在印刷を受け付けていません。プリンタの設定を確認して下さい。")
                .arg(m_name));
    return {};
}

Status CupsQueue::submit(const QString &pdfPath, const QString &title,
                         const QList<QPair<QByteArray, QByteArray>> &options) const
{
    QFile pdf(pdfPath);
    if (!pdf.open(QIODevice::ReadOnly))
        return notPrinted(m_name, pdf.errorString());

    const QByteArray name = m_name.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t *cupsOptions = nullptr;
    int optionCount = 0;
    for (const auto &[key, value] : options)
        optionCount = cupsAddOption(key.constData(), value.constData(), optionCount, &cupsOptions);
    const int job = createJob(name, jobTitle, optionCount, cupsOptions);
    cupsFreeOptions(optionCount, cupsOptions);
    if (job == 0)
        return notPrinted(m_name, lastCupsError());

    // A job left half-sent would hold the queue until the server gave up on it.
    const auto abandon = [&] {
        const QString reason = lastCupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return notPrinted(m_name, reason);
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return abandon();
    while (!pdf.atEnd()) {
        const QByteArray chunk = pdf.read(ChunkSize);
        if (chunk.isEmpty()) {
            const QString reason = pdf.errorString();
            cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return notPrinted(m_name, reason);
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), size_t(chunk.size()))
            != HTTP_STATUS_CONTINUE)
            return abandon();
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING)
        return abandon();
    return {};
}

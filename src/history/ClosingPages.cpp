/*
 * Lays a Closing out as printed A4 pages for the accountant. draw runs ClosingLayout twice over a
 * PageFlow. The first pass has no painter and only counts pages, so that each footer can say "Page
 * n of m"; the second pass draws. PageFlow tracks the vertical position, starts a new page
 * whenever a block would pass the bottom, and calls a continuation there to repeat a table's
 * header. ClosingLayout emits its sections in a fixed order, and every measurement comes from the
 * device's font metrics, so both passes break pages at the same places.
 */
#include "history/ClosingPages.h"

#include "core/UserDefinitions.h"
#include "history/Closing.h"
#include "history/PaymentHistoryModel.h"
#include "sources/SourceProgram.h"
#include "ui/DateBox.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

// Point sizes of the page's fonts; the chart height is in millimetres and is converted by
// PageFlow::mm.
constexpr qreal kBodyPoints = 9;
constexpr qreal kTitlePoints = 16;
constexpr qreal kHeadingPoints = 11;
constexpr qreal kSmallPoints = 7.5;
constexpr qreal kChartHeightMm = 50;
// The bars of the chart: dark enough for a grey printer.
const QColor kBarColour(40, 80, 140);
// Grey of the thin rules and of the chart's grid lines.
const QColor kRuleColour(150, 150, 150);

QFont fontOf(qreal points, bool bold = false)
{
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    // Letters as typed, without ligatures, so that a text copied out of the
    // file (a name, a reference) is found again by a search.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString dateText(const QDate& date)
{
    // Uses DateBox's shown format with the current locale's names.
    return QLocale().toString(date, DateBox::shownFormat());
}

QString timeText(const QDateTime& time)
{
    return dateText(time.date()) + u' ' + QLocale().toString(time.time(), QLocale::ShortFormat);
}

// A currency as the pages name it; a payment of an older version has none.
QString currencyText(const QString& currency)
{
    return currency.isEmpty() ? QStringLiteral("–") : currency;
}

// The total of payments in currency; payments of an older version kept no
// amount to add.
QString totalText(const QString& currency, const Money& total)
{
    // With no currency the total is shown as a dash even though it holds zero, since those
    // payments kept no amount.
    return currency.isEmpty() ? QStringLiteral("–") : total.toDisplayText();
}

QString amountText(const PaymentConversation& payment)
{
    return payment.request.amount ? payment.request.amount->toDisplayText() : QStringLiteral("–");
}

// The widest word of text: what a cell must hold on one line.
qreal widestWord(const QString& text, const QFontMetricsF& metrics)
{
    qreal widest = 0;
    // Empty text gives 0, so a blank cell is never shrunk.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// How a cell's text runs: wrapped at blanks; a word wider than the cell even
// when set at half its size runs over its edge rather than being cut.
constexpr int kCellFlags = Qt::TextWordWrap | Qt::TextDontClip;

// One cell of a row: its text, its share of the width and its side.
struct Cell {
    QString text;
    qreal share;
    Qt::Alignment side = Qt::AlignLeft;
};

// Lays the closing out from the top of a page down, on a new page when the
// next block does not fit. Without a painter it only lays out, which counts
// the pages for the footers.
class PageFlow {
public:
    // The constructor begins the first page at once, so in the drawing pass page 1's footer is
    // drawn before any content.
    PageFlow(QPagedPaintDevice& device, QPainter* painter, QString runningHead, QString footer, int pageCount)
        : m_device(device)
        , m_painter(painter)
        , m_runningHead(std::move(runningHead))
        , m_footer(std::move(footer))
        , m_pageCount(pageCount)
    {
        beginPage();
    }

    // Millimetres to device units through the vertical logical DPI: at 300 dpi, 4 mm is 300 * 4 /
    // 25.4 ≈ 47.2.
    qreal mm(qreal millimetres) const { return millimetres * m_device.logicalDpiY() / 25.4; }
    qreal width() const { return m_device.width(); }
    qreal y() const { return m_y; }
    QPainter* painter() const { return m_painter; }
    QFontMetricsF metrics(const QFont& font) const { return QFontMetricsF(font, &m_device); }
    // The 1-based number of the current page; after the counting pass it is the total page count.
    int pages() const { return m_page; }
    bool failed() const { return m_failed; }
    // Called at the top of every page the flow goes on to (a table's header).
    void setContinuation(std::function<void()> continuation) { m_continuation = std::move(continuation); }

    // Room for height below; a new page when this one has less left.
    void need(qreal height)
    {
        // A block taller than a page is let through when the flow sits at the page's top, so it
        // runs past the bottom rather than moving on to page after page.
        if (m_y + height <= bottom() || m_y <= m_top)
            return;
        // Only the drawing pass asks the device for a new page. A refusal is remembered for draw
        // while layout goes on, so the page numbers stay as counted.
        if (m_painter && !m_device.newPage())
            m_failed = true;
        ++m_page;
        beginPage();
        // The continuation runs after beginPage, so a repeated header sits at the new page's top
        // and its height is taken from that page.
        if (m_continuation)
            m_continuation();
    }

    void skip(qreal height) { m_y += height; }

    // Text wrapped at the width, kept on one page.
    void paragraph(const QString& text, const QFont& font)
    {
        // Measured before need, so a paragraph moves whole to the next page rather than being
        // split across two.
        const QRectF room(0, 0, width(), bottom() - m_top);
        const QRectF used = metrics(font).boundingRect(room, Qt::TextWordWrap, text);
        need(used.height());
        if (m_painter) {
            m_painter->setFont(font);
            m_painter->drawText(QRectF(0, m_y, width(), used.height()), Qt::TextWordWrap, text);
        }
        m_y += used.height();
    }

    // One line of cells, each in its share of the width, none ever cut: a
    // word wider than its cell (a reference, an amount) is set smaller until
    // it fits, and a longer text wraps onto more lines of the row.
    void row(const QList<Cell>& cells, const QFont& font)
    {
        const qreal gap = mm(1.5);
        const qreal lineHeight = metrics(font).height();
        struct Laid {
            QFont font;
            QRectF room;
        };
        QList<Laid> laid;
        qreal height = lineHeight;
        for (const Cell& cell : cells) {
            // The room is the cell's share of the width less the gap, so the text of neighbouring
            // cells never touches.
            const qreal room = cell.share * width() - gap;
            QFont cellFont = font;
            // E.g. at 9 pt, a 30 mm word in a 20 mm cell is set at 9 * 20 / 30 = 6 pt; a 60 mm
            // word would need 3 pt but stops at 4.5 pt, half the size, and runs over the edge.
            if (const qreal widest = widestWord(cell.text, metrics(font)); widest > room && room > 0)
                cellFont.setPointSizeF(std::max(font.pointSizeF() * room / widest, font.pointSizeF() / 2));
            const QRectF used =
                metrics(cellFont).boundingRect(QRectF(0, 0, room, bottom()), kCellFlags, cell.text);
            laid.append({cellFont, QRectF(0, 0, room, used.height())});
            // The row is as tall as its tallest cell, and never less than one line.
            height = std::max(height, used.height());
        }
        // Adds 30% of a line as spacing between rows.
        height += lineHeight * 0.3;
        need(height);
        if (m_painter) {
            qreal x = 0;
            for (qsizetype at = 0; at < cells.size(); ++at) {
                m_painter->setFont(laid.at(at).font);
                // Every cell is drawn at the full row height and centred vertically, so a one-line
                // cell sits level with the middle of a wrapped neighbour.
                m_painter->drawText(QRectF(x, m_y, laid.at(at).room.width(), height),
                                    cells.at(at).side | Qt::AlignVCenter | kCellFlags, cells.at(at).text);
                // x advances by the whole share while the text used the share less the gap, which
                // leaves the gap at each cell's right.
                x += cells.at(at).share * width();
            }
        }
        m_y += height;
    }

    // A thin line across the page.
    void rule()
    {
        if (m_painter) {
            m_painter->setPen(QPen(kRuleColour, mm(0.2)));
            m_painter->drawLine(QPointF(0, m_y), QPointF(width(), m_y));
            m_painter->setPen(Qt::black);
        }
        m_y += mm(0.8);
    }

private:
    // The bottom of the content: the page height less one footer line and a 4 mm gap above it.
    qreal bottom() const { return m_device.height() - metrics(fontOf(kSmallPoints)).height() - mm(4); }

    void beginPage()
    {
        // Page 1 has no running head and starts at the very top; later pages start below the head
        // line and a 4 mm gap.
        m_top = 0;
        const QFont small = fontOf(kSmallPoints);
        const qreal line = metrics(small).height();
        if (m_painter) {
            m_painter->setFont(small);
            m_painter->setPen(Qt::black);
            const QRectF foot(0, m_device.height() - line, width(), line);
            m_painter->drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, m_footer);
            m_painter->drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
                                ClosingPages::tr("Page %1 of %2").arg(m_page).arg(m_pageCount));
            if (m_page > 1)
                m_painter->drawText(QRectF(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                                    m_runningHead);
        }
        if (m_page > 1)
            m_top = line + mm(4);
        m_y = m_top;
    }

    QPagedPaintDevice& m_device;
    QPainter* m_painter;
    QString m_runningHead;
    QString m_footer;
    int m_pageCount;
    int m_page = 1;
    qreal m_top = 0;
    qreal m_y = 0;
    bool m_failed = false;
    std::function<void()> m_continuation;
};

// 1, 2 or 5 times a power of ten, at least value: the chart's top line.
double roundedUp(double value)
{
    // With no amounts the top is still 1, so the bar heights are never divided by zero.
    if (value <= 0)
        return 1;
    // For 3,400 the power is 1,000; 3,400 exceeds 1,000 and 2,000, so the top is 5,000. For
    // exactly 1,000, 1,000 is returned.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (value <= step * power)
            return step * power;
    }
    return 10 * power;
}

// The closing's pages, laid out by a flow.
class ClosingLayout {
public:
    ClosingLayout(PageFlow& flow, const Closing& closing, const UserDefinitions& company,
                  const QDateTime& made)
        : m_flow(flow)
        , m_closing(closing)
        , m_company(company)
        , m_made(made)
    {}

    void run()
    {
        // The sections in printed order: the counts first, then one chart per currency in currency
        // order, and the long list of payments last.
        companyAndTitle();
        acceptedTotals();
        stillWaiting();
        possiblyPaidTwice();
        openLinks();
        noMoney();
        for (auto currency = m_closing.byDay.begin(); currency != m_closing.byDay.end(); ++currency)
            chart(currency.key(), currency.value());
        acceptedPayments();
    }

private:
    void heading(const QString& text)
    {
        const QFont font = fontOf(kHeadingPoints, true);
        // A heading stays with at least two lines of what it heads.
        m_flow.need(m_flow.metrics(font).height() * 1.6 + m_flow.metrics(fontOf(kBodyPoints)).height() * 2.6);
        m_flow.skip(m_flow.mm(4));
        m_flow.paragraph(text, font);
        m_flow.skip(m_flow.mm(1));
    }

    void companyAndTitle()
    {
        // The company name, or the shop's name when the company name is blank; the shop name is
        // listed again below only when it differs from the name used.
        const QString name = m_company.txtTempComName.trimmed().isEmpty() ? m_company.txtTempShopName
                                                                          : m_company.txtTempComName;
        m_flow.paragraph(name.trimmed(), fontOf(kHeadingPoints, true));
        QStringList lines;
        if (m_company.txtTempShopName.trimmed() != name.trimmed())
            lines.append(m_company.txtTempShopName.trimmed());
        lines.append(m_company.txtTempComAddress.trimmed());
        lines.append(QStringList{m_company.txtTempComZip.trimmed(), m_company.txtTempComCity.trimmed()}
                         .join(u' ')
                         .trimmed());
        lines.append(m_company.txtTempComCountry.trimmed());
        const auto labelled = [&lines](const QString& label, const QString& value) {
            if (!value.trimmed().isEmpty())
                lines.append(label.arg(value.trimmed()));
        };
        labelled(ClosingPages::tr("Phone: %1"), m_company.txtTempComPh);
        labelled(ClosingPages::tr("Fax: %1"), m_company.txtTempComFax);
        labelled(ClosingPages::tr("E-mail: %1"), m_company.txtTempComEmail);
        labelled(ClosingPages::tr("Organization number: %1"), m_company.txtTempComNumb);
        // Drops the lines left empty by blank fields; the joined postcode and city are trimmed, so
        // both blank also gives an empty line.
        lines.removeAll(QString());
        m_flow.paragraph(lines.join(u'\n'), fontOf(kBodyPoints));

        m_flow.skip(m_flow.mm(8));
        m_flow.paragraph(ClosingPages::title(m_closing), fontOf(kTitlePoints, true));
        m_flow.skip(m_flow.mm(1));
        // Three cases: a desk's own journal; the shop's shared record for every desk (empty desk);
        // or the shared record narrowed to one desk.
        QString about =
            !m_closing.isShop
                ? ClosingPages::tr("Made %1 from the payment journal of VAZ Pay.").arg(timeText(m_made))
            : m_closing.desk.isEmpty()
                ? ClosingPages::tr(
                      "Made %1 from the shop's shared payment record of VAZ Pay: the payments of "
                      "every desk.")
                      .arg(timeText(m_made))
                : ClosingPages::tr(
                      "Made %1 from the shop's shared payment record of VAZ Pay: the payments of "
                      "the desk %2 only.")
                      .arg(timeText(m_made), m_closing.desk);
        // Any filter narrowing beyond the period is named under the title, so a partial closing is
        // not read as complete.
        if (const QString chosen = narrowing(); !chosen.isEmpty())
            about +=
                u'\n' + ClosingPages::tr("Only the payments chosen in the Payments window: %1.").arg(chosen);
        if (m_closing.outOfTimeOrder)
            about += u'\n' + ClosingPages::tr("Some lines of the payment journal are out of time order (the "
                                              "computer's clock was wrong when they were written): the whole "
                                              "journal was read, so that none of the period is missing.");
        m_flow.paragraph(about, fontOf(kBodyPoints));
    }

    // What the filter chose beyond the period, in words.
    QString narrowing() const
    {
        const PaymentFilter& filter = m_closing.filter;
        QStringList chosen;
        // The period already appears in the title, so only the outcome, the source and the search
        // are put into words here.
        if (filter.outcome)
            chosen.append(
                ClosingPages::tr("outcome %1").arg(PaymentConversation::outcomeText(*filter.outcome)));
        if (filter.source)
            chosen.append(ClosingPages::tr("source %1").arg(SourceProgram::name(*filter.source)));
        if (!filter.search.trimmed().isEmpty())
            chosen.append(ClosingPages::tr("search “%1”").arg(filter.search.trimmed()));
        return chosen.join(QStringLiteral(", "));
    }

    void acceptedTotals()
    {
        heading(ClosingPages::tr("Accepted payments"));
        // An empty period still prints this section, with a sentence instead of an empty table.
        if (m_closing.byCurrency.isEmpty()) {
            m_flow.paragraph(ClosingPages::tr("No payment was accepted in this period."),
                             fontOf(kBodyPoints));
            return;
        }
        const QFont body = fontOf(kBodyPoints);
        const QFont bold = fontOf(kBodyPoints, true);
        // The four shares add up to the full width.
        m_flow.row({{PaymentHistoryModel::caption(PaymentHistoryModel::Currency), 0.15},
                    {PaymentHistoryModel::caption(PaymentHistoryModel::Provider), 0.40},
                    {ClosingPages::tr("Payments"), 0.15, Qt::AlignRight},
                    {PaymentHistoryModel::caption(PaymentHistoryModel::Amount), 0.30, Qt::AlignRight}},
                   bold);
        m_flow.rule();
        // QMap orders currencies and providers by key, so the empty currency of older payments
        // comes first.
        for (auto currency = m_closing.byProvider.begin(); currency != m_closing.byProvider.end();
             ++currency) {
            for (auto provider = currency->begin(); provider != currency->end(); ++provider)
                m_flow.row({{currencyText(currency.key()), 0.15},
                            {provider.key(), 0.40},
                            {QLocale().toString(provider->count), 0.15, Qt::AlignRight},
                            {totalText(currency.key(), provider->total), 0.30, Qt::AlignRight}},
                           body);
            // add fills byCurrency for every currency it puts in byProvider, so this lookup finds
            // the same count and total as the rows above.
            const Closing::Takings& all = m_closing.byCurrency.value(currency.key());
            m_flow.row({{currencyText(currency.key()), 0.15},
                        {ClosingPages::tr("Total"), 0.40},
                        {QLocale().toString(all.count), 0.15, Qt::AlignRight},
                        {totalText(currency.key(), all.total), 0.30, Qt::AlignRight}},
                       bold);
            m_flow.rule();
        }
    }

    void stillWaiting()
    {
        if (m_closing.waiting.isEmpty())
            return;
        QStringList lines;
        for (auto currency = m_closing.waiting.begin(); currency != m_closing.waiting.end(); ++currency)
            lines.append((currency->count == 1
                              ? ClosingPages::tr("1 accepted payment is still waiting to be recorded in its "
                                                 "order: %1 %2")
                              : ClosingPages::tr("%1 accepted payments are still waiting to be recorded in "
                                                 "their orders: %2 %3")
                                    .arg(currency->count))
                             .arg(totalText(currency.key(), currency->total), currencyText(currency.key())));
        m_flow.skip(m_flow.mm(3));
        m_flow.paragraph(lines.join(u'\n'), fontOf(kBodyPoints, true));
    }

    void noMoney()
    {
        heading(ClosingPages::tr("Attempts that brought no money"));
        const QFont body = fontOf(kBodyPoints);
        const auto count = [&](const QString& what, qsizetype number) {
            m_flow.row({{what, 0.75}, {QLocale().toString(number), 0.1, Qt::AlignRight}}, body);
        };
        count(ClosingPages::tr("Declined"), m_closing.declined);
        count(ClosingPages::tr("Abandoned"), m_closing.abandoned);
        count(ClosingPages::tr("Failed (no server, time-out, page or gateway error)"), m_closing.failed);
        // Unanswered attempts are listed only for the shop's shared record.
        if (m_closing.isShop)
            count(ClosingPages::tr("Sent with no answer seen (still waiting, or settled by hand)"),
                  m_closing.unanswered);
    }

    // Accepted payments of orders another payment had marked: counted in
    // the takings, and listed here so that one of each pair is refunded.
    void possiblyPaidTwice()
    {
        if (m_closing.paidTwice.isEmpty())
            return;
        heading(ClosingPages::tr("Possible double payments"));
        m_flow.paragraph(
            ClosingPages::tr("The gateway accepted these payments for orders that another payment "
                             "had marked already. Please compare them with the gateway's own "
                             "record and refund the customer where the order was paid twice."),
            fontOf(kBodyPoints));
        const QFont body = fontOf(kBodyPoints);
        for (const PaymentConversation& payment : m_closing.paidTwice) {
            m_flow.row({{timeText(payment.time), 0.25},
                        {payment.reference, 0.2},
                        {payment.desk, 0.2},
                        {amountText(payment), 0.2, Qt::AlignRight},
                        {currencyText(payment.request.currencyIso), 0.15}},
                       body);
            // The failure text of the payment is printed in small type under its row.
            m_flow.paragraph(payment.failure, fontOf(kSmallPoints));
        }
    }

    // Links the customers have not paid yet: not taken, and watched still.
    void openLinks()
    {
        if (m_closing.openLinks.isEmpty())
            return;
        heading(ClosingPages::tr("Payment links still open"));
        m_flow.paragraph(ClosingPages::tr("The customers have not paid these links yet. They are not counted "
                                          "as taken; VAZ Pay records each one on the day it is paid."),
                         fontOf(kBodyPoints));
        const QFont body = fontOf(kBodyPoints);
        for (const PaymentConversation& link : m_closing.openLinks)
            m_flow.row({{timeText(link.time), 0.25},
                        {link.reference, 0.2},
                        {link.desk, 0.2},
                        {amountText(link), 0.2, Qt::AlignRight},
                        {currencyText(link.request.currencyIso), 0.15}},
                       body);
    }

    // The accepted amount of every day of the period, as bars.
    void chart(const QString& currency, const QMap<QDate, Money>& days)
    {
        if (days.isEmpty())
            return;
        // The chart spans the filter's period when it has bounds, otherwise the first to the last
        // day with an amount: a period of 1 to 30 June gives 30 slots even if only three days took
        // money.
        const QDate first = m_closing.filter.from.isValid() ? m_closing.filter.from : days.firstKey();
        const QDate last = m_closing.filter.to.isValid() ? m_closing.filter.to : days.lastKey();
        // At least one slot, even if last falls before first.
        const qint64 dayCount = std::max<qint64>(1, first.daysTo(last) + 1);
        double highest = 0;
        for (const Money& amount : days)
            highest = std::max(highest, amount.toDecimalText().toDouble());
        const double top = roundedUp(highest);

        const QFont small = fontOf(kSmallPoints);
        const QFontMetricsF metrics = m_flow.metrics(small);
        const qreal height = m_flow.mm(kChartHeightMm);
        heading(ClosingPages::tr("Accepted per day, %1").arg(currencyText(currency)));
        m_flow.need(height);
        const QString topLabel = QLocale().toString(qint64(std::llround(top)));
        // The label column is as wide as the top value's label plus 2 mm, since no lower label is
        // longer.
        const qreal labelWidth = metrics.horizontalAdvance(topLabel) + m_flow.mm(2);
        // The plot starts half a line down, for the top label, and ends two lines above the
        // chart's bottom, for the day labels.
        const QRectF plot(labelWidth, m_flow.y() + metrics.height() / 2, m_flow.width() - labelWidth,
                          height - metrics.height() * 2.5);
        if (QPainter* painter = m_flow.painter()) {
            painter->setFont(small);
            for (const double part : {0.0, 0.5, 1.0}) {
                const qreal y = plot.bottom() - part * plot.height();
                painter->setPen(QPen(kRuleColour, m_flow.mm(0.15)));
                painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
                painter->setPen(Qt::black);
                painter->drawText(
                    QRectF(0, y - metrics.height() / 2, labelWidth - m_flow.mm(1), metrics.height()),
                    Qt::AlignRight | Qt::AlignVCenter, QLocale().toString(qint64(std::llround(top * part))));
            }
            const qreal slot = plot.width() / qreal(dayCount);
            for (auto day = days.begin(); day != days.end(); ++day) {
                const qint64 index = first.daysTo(day.key());
                // Days with an amount outside the filter's range have no slot and are left out.
                if (index < 0 || index >= dayCount)
                    continue;
                const qreal barHeight = plot.height() * day->toDecimalText().toDouble() / top;
                // Each bar takes the middle 70% of its slot, but at least 0.2 mm so that a long
                // period still shows every bar.
                painter->fillRect(QRectF(plot.left() + index * slot + slot * 0.15, plot.bottom() - barHeight,
                                         std::max(slot * 0.7, m_flow.mm(0.2)), barHeight),
                                  kBarColour);
            }
            // The days named below, as many as fit side by side.
            const qreal labelRoom = metrics.horizontalAdvance(QStringLiteral("00.00.")) * 1.6;
            // If a label needs 12 mm and a slot is 5 mm, every = ceil(2.4) = 3, so every third day
            // is named, counting from the first.
            const qint64 every = std::max<qint64>(1, qint64(std::ceil(labelRoom / slot)));
            for (qint64 index = 0; index < dayCount; index += every) {
                const QDate day = first.addDays(index);
                const QString label = QLocale().toString(day, QStringLiteral("d MMM"));
                const qreal centre = plot.left() + (index + 0.5) * slot;
                painter->drawText(
                    QRectF(centre - labelRoom, plot.bottom() + m_flow.mm(1), labelRoom * 2, metrics.height()),
                    Qt::AlignHCenter | Qt::AlignTop, label);
            }
        }
        // The flow advances by the full chart height in both passes, painter or not, so their page
        // breaks stay the same.
        m_flow.skip(height);
    }

    void acceptedPayments()
    {
        if (m_closing.payments.isEmpty())
            return;
        heading(ClosingPages::tr("The accepted payments"));
        if (!m_closing.waiting.isEmpty())
            m_flow.paragraph(ClosingPages::tr("Payments in bold are still waiting to be recorded in their "
                                              "orders."),
                             fontOf(kBodyPoints));
        // The time gets what the locale's longest date and time need in
        // bold, from the customer's share.
        const QString longestTime = timeText(QDateTime(QDate(2026, 9, 28), QTime(23, 59)));
        // The time column gets at least 20% of the width, and any extra is taken from the customer
        // column so that the six shares still add up to 1: with 0.25 for the time, the customer
        // gets 0.16.
        const qreal timeShare = std::max(
            0.2, (m_flow.metrics(fontOf(kBodyPoints, true)).horizontalAdvance(longestTime) + m_flow.mm(2)) /
                     m_flow.width());
        const QList<qreal> shares{timeShare, 0.18, 0.14, 0.41 - timeShare, 0.15, 0.12};
        const auto header = [this, &shares] {
            m_flow.row(
                {{PaymentHistoryModel::caption(PaymentHistoryModel::Time), shares[0]},
                 {PaymentHistoryModel::caption(PaymentHistoryModel::SourceName), shares[1]},
                 {PaymentHistoryModel::caption(PaymentHistoryModel::Reference), shares[2]},
                 {PaymentHistoryModel::caption(PaymentHistoryModel::Customer), shares[3]},
                 {PaymentHistoryModel::caption(PaymentHistoryModel::Amount), shares[4], Qt::AlignRight},
                 {PaymentHistoryModel::caption(PaymentHistoryModel::Currency), shares[5]}},
                fontOf(kBodyPoints, true));
            m_flow.rule();
        };
        header();
        // The header repeats at the top of every further page of the list; it is cleared after the
        // list, so a page break among the totals does not repeat it.
        m_flow.setContinuation(header);
        for (const PaymentConversation& payment : m_closing.payments) {
            // Payments still waiting to be recorded are set in bold, as the note above says.
            const bool waiting = payment.outcome == PaymentConversation::Outcome::AcceptedWaiting;
            m_flow.row({{timeText(payment.time), shares[0]},
                        {SourceProgram::name(sourceOf(payment.context)), shares[1]},
                        {payment.reference, shares[2]},
                        {payment.request.customer.simplified(), shares[3]},
                        {amountText(payment), shares[4], Qt::AlignRight},
                        {currencyText(payment.request.currencyIso), shares[5]}},
                       fontOf(kBodyPoints, waiting));
        }
        m_flow.setContinuation({});
        m_flow.rule();
        // The totals follow the list, one row per currency, each label spanning the first four
        // columns.
        for (auto currency = m_closing.byCurrency.begin(); currency != m_closing.byCurrency.end(); ++currency)
            m_flow.row({{ClosingPages::tr("Total"), shares[0] + shares[1] + shares[2] + shares[3]},
                        {totalText(currency.key(), currency->total), shares[4], Qt::AlignRight},
                        {currencyText(currency.key()), shares[5]}},
                       fontOf(kBodyPoints, true));
    }

    PageFlow& m_flow;
    const Closing& m_closing;
    const UserDefinitions& m_company;
    const QDateTime m_made;
};

} // namespace

void ClosingPages::useA4(QPagedPaintDevice& device)
{
    // A4 portrait with 18 mm side margins and 15 mm top and bottom margins.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
}

QString ClosingPages::title(const Closing& closing)
{
    const PaymentFilter& filter = closing.filter;
    // A single date when from equals to, otherwise a range.
    const QString period = filter.from == filter.to
                               ? tr("Closing of %1").arg(dateText(filter.from))
                               : tr("Closing %1 – %2").arg(dateText(filter.from), dateText(filter.to));
    // With several desks, which of them it covers.
    if (!closing.desk.isEmpty())
        return tr("%1, desk %2").arg(period, closing.desk);
    if (closing.isShop)
        return tr("%1, every desk").arg(period);
    return period;
}

bool ClosingPages::draw(QPagedPaintDevice& device, const Closing& closing, const UserDefinitions& company,
                        const QDateTime& made)
{
    // The same choice of name as the company block, so the running head names the same company.
    const QString name =
        company.txtTempComName.trimmed().isEmpty() ? company.txtTempShopName : company.txtTempComName;
    const QString runningHead = QStringLiteral("%1 · %2").arg(name.trimmed(), title(closing));
    const QString footer = tr("VAZ Pay closing, made %1").arg(timeText(made));

    // Laid out once to count the pages, then drawn.
    PageFlow counting(device, nullptr, runningHead, footer, 0);
    // The counting pass draws nothing; its only result is the page count.
    ClosingLayout(counting, closing, company, made).run();

    QPainter painter;
    // Fails before drawing anything if painting on the device cannot begin.
    if (!painter.begin(&device))
        return false;
    PageFlow drawing(device, &painter, runningHead, footer, counting.pages());
    ClosingLayout(drawing, closing, company, made).run();
    // False if the painter could not finish or if the device refused any new page.
    return painter.end() && !drawing.failed();
}

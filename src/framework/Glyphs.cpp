// SPDX-License-Identifier: MIT
#include "Glyphs.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Paints the tool bar pictures in code: a name selects a drawing function from a table, and the
// function paints on a transparent square pixmap. Each drawing runs twice, once for the normal
// picture and once to be turned gray for the disabled one. The drawings use fixed coordinates made
// for this size, so changing it alone would crop them or leave a margin, not scale them.
constexpr int size = 14;
const QColor navy(0, 0, 128);

using Draw = void (*)(QPainter &);

void page(QPainter &p)
{
    QPainterPath path;
    path.moveTo(2.5, 1.5);
    path.lineTo(8.5, 1.5);
    path.lineTo(11.5, 4.5);
    path.lineTo(11.5, 12.5);
    path.lineTo(2.5, 12.5);
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(navy, 1));
    p.drawPath(path);
}

const QHash<QString, Draw> &drawings()
{
    // Built on the first call and kept. The lambdas capture nothing, which lets them convert to
    // the plain function pointers of Draw.
    static const QHash<QString, Draw> d = {
        {QStringLiteral("novo"), [](QPainter &p) {
             page(p);
             p.setPen(QPen(QColor(0, 140, 0), 2));
             p.drawLine(QPointF(7, 5), QPointF(7, 11));
             p.drawLine(QPointF(4, 8), QPointF(10, 8));
         }},
        {QStringLiteral("altera"), [](QPainter &p) {
             page(p);
             p.setPen(QPen(QColor(200, 120, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(5, 11), QPointF(12, 4));
         }},
        {QStringLiteral("exclui"), [](QPainter &p) {
             p.setPen(QPen(QColor(190, 20, 20), 2.4, Qt::SolidLine, Qt::RoundCap));
             // Round caps add half the pen width at each end, so 3 to 11 becomes 1.8 to 12.2,
             // still inside the pixmap.
             p.drawLine(QPointF(3, 3), QPointF(11, 11));
             p.drawLine(QPointF(11, 3), QPointF(3, 11));
         }},
        {QStringLiteral("localiza"), [](QPainter &p) {
             p.setPen(QPen(navy, 1.6));
             p.setBrush(QColor(220, 235, 255));
             p.drawEllipse(QRectF(1.5, 1.5, 7.5, 7.5));
             p.setPen(QPen(navy, 2.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(8.5, 8.5), QPointF(12.5, 12.5));
         }},
        {QStringLiteral("pesquisa"), [](QPainter &p) {
             p.setPen(QPen(navy, 1.6));
             // No brush is set, so the lens stays transparent, unlike the filled one of
             // "localiza".
             p.drawEllipse(QRectF(2, 2, 7, 7));
             p.drawLine(QPointF(8, 8), QPointF(12, 12));
         }},
        {QStringLiteral("filtro"), [](QPainter &p) {
             QPolygonF funnel{{1.5, 2}, {12.5, 2}, {8, 7.5}, {8, 12}, {6, 11}, {6, 7.5}};
             p.setPen(QPen(navy, 1));
             p.setBrush(QColor(255, 210, 80));
             p.drawPolygon(funnel);
         }},
        {QStringLiteral("imprime"), [](QPainter &p) {
             p.setPen(QPen(navy, 1));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(3.5, 1.5, 7, 4));
             p.setBrush(QColor(170, 180, 200));
             p.drawRect(QRectF(1.5, 5.5, 11, 5));
             p.setBrush(Qt::white);
             // Drawn last because it overlaps the body, which reaches down to 10.5 while this
             // sheet starts at 9.5.
             p.drawRect(QRectF(3.5, 9.5, 7, 3));
         }},
        {QStringLiteral("grava"), [](QPainter &p) {
             p.setPen(QPen(navy, 1));
             p.setBrush(QColor(60, 90, 170));
             p.drawRect(QRectF(1.5, 1.5, 11, 11));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(3.5, 1.5, 7, 4));
             p.drawRect(QRectF(3.5, 8.5, 7, 4));
         }},
        {QStringLiteral("sair"), [](QPainter &p) {
             p.setPen(QPen(navy, 1));
             p.setBrush(QColor(150, 100, 50));
             p.drawRect(QRectF(1.5, 1.5, 7, 11));
             p.setPen(QPen(QColor(190, 20, 20), 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(6, 7), QPointF(12.5, 7));
             // This stroke and the next end where the horizontal line ends, at (12.5, 7), and form
             // the arrow head.
             p.drawLine(QPointF(10, 4.5), QPointF(12.5, 7));
             p.drawLine(QPointF(10, 9.5), QPointF(12.5, 7));
         }},
    };
    return d;
}

} // namespace

QIcon Glyphs::icon(const QString &name)
{
    // An unknown name yields a null function pointer.
    const Draw draw = drawings().value(name);
    if (!draw)
        return {};
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        if (mode == QIcon::Disabled) {
            // SourceIn keeps the transparency already painted and replaces only the colour:
            // untouched pixels stay clear, soft edges stay soft, and white areas turn gray as
            // well.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(pm.rect(), QColor(160, 160, 160));
        }
        icon.addPixmap(pm, mode);
    }
    return icon;
}

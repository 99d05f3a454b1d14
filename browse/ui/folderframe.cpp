// The folder pane's caption and the placing of its content.
#include "browse/ui/folderframe.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kCaptionPadding = 6;
constexpr int kTextMargin = 4;

QColor ToColor(uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

CFolderFrame::CFolderFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FolderFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
}

void CFolderFrame::SetFolder(const QString& folder)
{
    m_strFolder = folder;
    update(0, 0, width(), GetCaptionHeight());
}

void CFolderFrame::SetCaptionColours(const tabLOOKCOLOURS& colours)
{
    m_colours = colours;
    update();
}

void CFolderFrame::SetContent(QWidget* content)
{
    m_pContent = content;
    if (m_pContent) {
        m_pContent->setParent(this);
        PlaceContent();
        m_pContent->show();
    }
}

int CFolderFrame::GetCaptionHeight() const
{
    return fontMetrics().height() + kCaptionPadding;
}

void CFolderFrame::PlaceContent()
{
    if (m_pContent)
        m_pContent->setGeometry(0, GetCaptionHeight(), width(), std::max(0, height() - GetCaptionHeight()));
}

void CFolderFrame::resizeEvent(QResizeEvent*)
{
    PlaceContent();
}

void CFolderFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect bar(0, 0, width(), GetCaptionHeight());
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, ToColor(m_colours.captionFrom));
    gradient.setColorAt(1, ToColor(m_colours.captionTo));
    painter.fillRect(bar, gradient);
    painter.setPen(ToColor(m_colours.captionText));
    const QRect text = bar.adjusted(kTextMargin, 0, -kTextMargin, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_strFolder, Qt::ElideMiddle, text.width()));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(width() - 1, 0, width() - 1, height());
}

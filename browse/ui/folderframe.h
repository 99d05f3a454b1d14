// The folder pane at the left of the client area: a caption bar in the look's colours naming the
// current folder, above the pane's content (the folder tree).
#pragma once

#include <QWidget>

#include "app/lookcolours.h"

class CFolderFrame : public QWidget {
    Q_OBJECT
public:
    explicit CFolderFrame(QWidget* parent = nullptr);

    void SetFolder(const QString& folder);
    QString GetFolder() const { return m_strFolder; }
    void SetCaptionColours(const tabLOOKCOLOURS& colours);
    const tabLOOKCOLOURS& GetCaptionColours() const { return m_colours; }
    // The widget below the caption; the frame takes it over.
    void SetContent(QWidget* content);
    int GetCaptionHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceContent();

    QString m_strFolder;
    tabLOOKCOLOURS m_colours{};
    QWidget* m_pContent = nullptr;
};

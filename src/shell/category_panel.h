#pragma once

#include <QFrame>

class QToolButton;
class QVBoxLayout;

// A collapsible panel of the main window's left column: a header line that folds the panel to its
// header and opens it again, and a content area into which other forms dock their pages.
class CategoryPanel : public QFrame
{
    Q_OBJECT
public:
    CategoryPanel(const QString& name, QWidget* parent);

    bool Collapsed() const { return collapsed_; }
    void Expand();
    void Collapse();

    // The height of the opened panel; a collapsed panel keeps it for the next opening.
    int ExpandedHeight() const { return expandedHeight_; }
    void SetExpandedHeight(int height);

    QWidget* Content() const { return content_; }
    QToolButton* Header() const { return header_; }
    void SetCaption(const QString& caption);
    QString Caption() const;

signals:
    void Expanded();
    void Folded();

private:
    void ApplyHeight();

    QToolButton* header_ = nullptr;
    QWidget* content_ = nullptr;
    bool collapsed_ = false;
    int expandedHeight_ = 200;
};

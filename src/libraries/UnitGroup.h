#pragma once
#include "platform/controls.h"
#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <optional>

class QTextEdit;
class TJViewImage;
class TPanelBase;

// Component-group gallery: the composite components of the palette's chosen category
// as tiles in the property area. Resting on a tile shows a larger preview over the
// page area (driven by the main window's 500 ms timer); a left press and 10 px of
// movement drag the component onto a page. Created once at start-up, reached
// through FormGroup; it owns its tiles.
class TFormGroup : public QScrollArea, public platform::Owner {
    Q_OBJECT
public:
    explicit TFormGroup(QWidget* parent = nullptr);
    ~TFormGroup() override;

    // "0": tiles with names and pictures; "1": names only.
    QString collapsed = QStringLiteral("0");
    TPanelBase* previewPanel = nullptr; // on the main window's page area container
    TPanelBase* descPanel = nullptr;
    QTextEdit* descEdit = nullptr;
    TJViewImage* previewImage = nullptr;
    int previewTop = 0;

    // Rebuilds the tiles for the category at that position among the project
    // framework's categories (the palette item's index).
    void fillGallery(int paletteIndex);
    // One tick of the hover preview.
    void showPreview();
    void tileMouseDown(QWidget* part, Qt::MouseButton button, const QPoint& globalAt);
    void tileMouseMove(QWidget* part, const QPoint& globalAt, Qt::MouseButtons buttons);
    void tileMouseLeave();

    QWidget* content() const { return m_content; }
    // Lines the description box shows at its width, an empty last line not counted.
    int descriptionLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void freeTiles();
    void watchTilePart(platform::TControl* part, const QString& hint);

    QWidget* m_content = nullptr;
    QPointer<TPanelBase> m_previewGuard; // gone already when the page area went first
    std::optional<QPoint> m_pressAt; // a left press on a tile that may become a drag
    QString m_unreadable;            // the preview file already logged as unreadable
};

extern TFormGroup* FormGroup;

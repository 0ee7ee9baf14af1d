#pragma once
#include "faces/program.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

class TStringList;

// Hidden form holding the shared helper routines; reached through FormFunction.
// Each block belongs to one UnitFunction_<concern>.cpp.
class TFormFunction : public QObject {
    Q_OBJECT
public:
    explicit TFormFunction(QObject* parent = nullptr);

    // ---- text fields, numbers (UnitFunction_fields.cpp) ----
    // Fields are numbered from 1 and come back trimmed (codes 0 to 32).
    static QString trimmed(const QString& text);
    static QStringView trimmed(QStringView text);
    static int fieldCount(const QString& text, QChar separator);
    static QString nthField(const QString& text, QChar separator, int n);
    static QString setNthField(const QString& text, QChar separator, int n, const QString& value);
    static QString getListValue(const QString& text, QChar separator, const QString& name);
    static QString getStyleValue(const QString& style, const QString& key);
    static bool inStrings(const QString& text, const QStringList& list);
    static bool isInteger(const QString& text);
    static bool isFloat(const QString& text);
    static int64_t ceilFloat(double x);
    static int maxInt(int a, int b) { return a > b ? a : b; }
    static int minInt(int a, int b) { return a < b ? a : b; }
    static QString stripSpaces(const QString& text);
    static QString dropLastTwo(const QString& text);
    // A decimal whole number as the designer converts one: blanks before it, an
    // optional sign, digits, within 32 bits. False for anything else.
    static bool strToInt(const QString& text, int& value);
    // As strToInt; a text that is no whole number raises EConvertError.
    static int toInteger(const QString& text);

    // ---- colour texts (UnitFunction_colors.cpp) ----
    // Colour values hold red in the lowest byte, green in the second, blue in the third.
    static uint32_t htmlColorToColor(const QString& text); // 0 for "" and on failure (logged, 327)
    static QString colorToHex(uint32_t color);             // "#RRGGBB", upper case
    // Throws EConvertError when a component is not a whole number.
    static uint32_t rgbToColor(const QString& red, const QString& green, const QString& blue);
    static void colorToRgb(uint32_t color, QString& red, QString& green, QString& blue);
    static bool isRgba(const QString& text);
    // Shows the format message and gives true when a typed colour is not acceptable.
    static bool isColorTextWrong(const QString& text);

    // ---- text and picture measuring (UnitFunction_measure.cpp) ----
    static int pxToFontSize(const QString& px);                   // CSS pixels -> points; 8 on failure
    static int estimateTextWidth(const QString& text, int size);  // before a label is shown
    static int getTextWidth(const QString& text);                 // measured in the window's font
    static int scaledImageHeight(const QString& file, int width); // 1 when unreadable, -1 for an empty picture
    static void getImageSizeOrDefault(const QString& file, uint16_t& width, uint16_t& height); // 50 x 50 fallback

    // ---- HTML texts, numbering, short dates (UnitFunction_html.cpp) ----
    static QString escapeTags(const QString& text);
    static QString escapeHtml(const QString& text);
    static QString toFullWidth(const QString& text);
    static QString textToParagraphs(const QString& text);
    static QString makeTabs(int n);
    static bool isNumberingStyle(const QString& text);
    static QString numberingPrefix(int n, const QString& style);
    static QString upperLetterNumber(int n);
    static QString lowerLetterNumber(int n);
    static QString chineseNumber(int n);
    static QString romanNumber(int n);
    static QString getFileDate(const QString& file); // "yyMMdd" or ""
    static QString laterDate(const QString& a, const QString& b);
    static bool isShortDate(const QString& text);

    // ---- files, folders, zip packages (UnitFunction_files.cpp, UnitFunction_zip.cpp) ----
    // folder + name + N + extension for the first N from 1 with no such file; throws
    // EFileError when all up to `limit` are taken.
    static QString uniqueFileName(const QString& folder, const QString& name, const QString& extension,
                                  int limit = 999999);
    // Symbolic links inside are removed as links, never followed.
    static void deleteDir(const QString& folder);
    static void clearDir(const QString& folder);
    // Keeps files already in the destination. Throws EFileError for a missing source;
    // false when it cannot be listed.
    static bool copyDir(const QString& source, const QString& destination);
    static bool zipDir(const QString& archive, const QString& folder, const QString& comment); // 329
    static bool zipFile(const QString& archive, const QString& file, const QString& unused);   // 329
    static bool unzipTo(const QString& archive, const QString& destination);                    // 330
    static bool unzipToEx(const QString& archive, const QString& destination, const QString& unused);
    // A file name from a document joined to `folder`, or the empty text when it would
    // leave the folder; a refusal is logged with the element and the value
    // (UnitFunction_confine.cpp).
    static QString confinedFile(const QString& folder, const QString& name, const QString& element);
    static QString getZipComment(const QString& archive); // 331
    static QString removeFileExt(const QString& name);
    static QString getFileExtNoDot(const QString& name);
    // The chosen folder in the designer's form; false and "" when cancelled.
    static bool selectFolderDialog(class QWidget* owner, const QString& title, QString& folder);
    // The project folders under Program->cachePath (those holding a readable "main.xml"),
    // in the order the file system gives them, with the project file's root id and name.
    struct LocalProject {
        QString folder; // its name inside cachePath
        QString id, name;
        bool hasId = false, hasName = false; // the elements exist
    };
    static QList<LocalProject> localProjects();
    // Local (no cloud id) project folders under Program->cachePath with that name.
    static int countLocalProjects(const QString& name);

    // ---- list views, grids, web view (UnitFunction_views.cpp) ----
    // List views are report-style QTreeWidgets: column 0 holds the caption, column k
    // the k-th sub-item. Row texts are "|"-separated.
    static QString getListRow(class QTreeWidget* view, int index);
    static void addListRow(QTreeWidget* view, const QString& row);
    static void insertListRow(QTreeWidget* view, const QString& row, int index);
    static void copyListView(QTreeWidget* source, QTreeWidget* destination);
    static void listViewToStrings(QTreeWidget* view, TStringList& list);
    // Cell under a viewport position; the last column or row when none.
    static int gridColAt(class QTableView* grid, int x);
    static int gridRowAt(QTableView* grid, int y);
    // False when the view did not finish loading in time.
    static bool showHtml(class TWebBrowser* browser, const QByteArray& stream);
    static void setBrowserScroll(TWebBrowser* browser, bool flag); // 328

    // ---- client id (UnitFunction_clientid.cpp) ----
    // This installation's 12-character id: the current user's registry value "id" of
    // "SOFTWARE\Morvu\Tarvik", made and stored when it is missing or malformed.
    // loadClientId gives it as a one-line text; empty when the registry refuses it.
    static QString loadClientId();
    static QString getClientId();
};

extern TFormFunction* FormFunction;

// ---- picture size (UnitFunction_measure.cpp) ----
// Width and height of a picture file; both 0 and EFileError when it cannot be read.
void getImageSize(const QString& file, uint16_t& width, uint16_t& height);

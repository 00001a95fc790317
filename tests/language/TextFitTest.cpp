// Every text that a shipped language file gives the calculator, measured with the glyphs' real
// advances against the width of its control in template IDD_QUORVEX_DIALOG, converted from dialog
// units with the font in use, on each platform:
// * here, the first face of the file's [Font] list that is installed, else the face that stands
//   in for the template's "宋体";
// * on Windows, Tahoma when the list names it (every Windows has it; measured with Wine's own,
//   from fonts-wine, at 96 DPI), else AR PL UMing CN, which has the metrics of the original
//   "宋体" at 9 points (6 × 12 pixels).
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QtTest>

#include "DialogTemplate.h"
#include "LanguageFont.h"
#include "LanguageKeys.h"
#include "MultiLanguage.h"
#include "ResourceIds.h"
#include "VideoCatalogues.h"
#include "WindowImpl.h"

namespace {

constexpr UINT kCalculatorTemplate = IDD_QUORVEX_DIALOG;
constexpr int kQualityListId = IDC_COMBO_QUALITY;

// Pixels that a control's frame and margins take from its text, as the original platform draws
// them at 96 DPI: a push button's 3-D edges and focus rectangle, a drop-down list's edges, its
// arrow button (the width of a scroll bar) and the gap before the text.
constexpr int kButtonMargins = 2 * 3;
constexpr int kListArrowButton = 17;
constexpr int kListMargins = 2 * 2 + 2;
// The caption shares the title bar with the icon and three caption buttons.
constexpr int kCaptionReserved = 16 + 3 * 18 + 10;

struct Overflow {
    QString where;
    int needed;
    int available;
};

int PixelWidth(const DialogBaseUnits& du, int x, int cx) {
    return MulDiv(x + cx, du.cx, 4) - MulDiv(x, du.cx, 4);
}

// The texts of one language file that do not fit, measured with font.
QList<Overflow> Overflows(const QFont& font, const QString& languageFile) {
    CMultiLanguage::s_strLanguageFile = CString(languageFile.toStdString());
    const DlgTemplate* t = AfxFindDialogTemplate(kCalculatorTemplate);
    const DialogBaseUnits du = AfxDialogBaseUnits(font);
    const QFontMetrics fm(font);
    QList<Overflow> found;
    auto check = [&](const QString& where, const CString& text, int available) {
        const int needed = fm.horizontalAdvance(QString::fromUtf8(text.GetString()));
        if (needed > available)
            found.append({where + " \"" + text.GetString() + "\"", needed, available});
    };
    check("caption", CMultiLanguage::Translate(t->pszCaption),
          PixelWidth(du, 0, t->cx) - kCaptionReserved);
    for (const DlgItemTemplate& item : t->items) {
        const std::string_view key = item.pszText ? item.pszText : "";
        // The separator is a fixed line of hyphens, and the lists are filled later.
        if (key.empty() || key == kSeparatorLine) continue;
        const int width = PixelWidth(du, item.x, item.cx);
        const CString text = CMultiLanguage::Translate(CString(key));
        const QString where = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        if (item.kind == DlgControlKind::Button)
            check(where, text, width - kButtonMargins);
        else
            check(where, text, width);
    }
    for (const DlgItemTemplate& item : t->items) {
        if (item.nID != kQualityListId) continue;
        const int available = PixelWidth(du, item.x, item.cx) - kListArrowButton - kListMargins;
        for (QualityGrade grade : kQualityGrades) {
            const std::string_view key = LanguageKey(grade);
            check(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                  CMultiLanguage::Translate(CString(key)), available);
        }
    }
    return found;
}

QStringList ShippedLanguageFiles() {
    QStringList files;
    for (const QFileInfo& info :
         QDir(QUORVEX_SHIPPED_LANGUAGES).entryInfoList({"*.lang"}, QDir::Files))
        files << info.absoluteFilePath();
    return files;
}

QFont TemplateFont() {
    const DlgTemplate* t = AfxFindDialogTemplate(kCalculatorTemplate);
    return AfxDialogFont(t->pszFaceName, t->nPointSize, t->nWeight, t->bItalic);
}

// The font the window takes here for a language file: what start-up would choose.
QFont FontHere(const QString& languageFile) {
    const LanguageFont asked = ReadLanguageFont(languageFile.toUtf8().constData());
    const DlgTemplate* t = AfxFindDialogTemplate(kCalculatorTemplate);
    for (const std::string& face : asked.faces) {
        if (AfxIsFontFamilyInstalled(face.c_str()))
            return AfxDialogFont(face.c_str(), asked.nPointSize ? asked.nPointSize : t->nPointSize,
                                 t->nWeight, t->bItalic);
    }
    return TemplateFont();
}

// Wine's Tahoma, which stands for the one every Windows has; loaded into this process only
// after every FontHere, so that it never counts as installed here.
constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";

// The font the window takes on Windows at 96 DPI for a language file.
QFont FontOnWindows(const QString& languageFile) {
    const LanguageFont asked = ReadLanguageFont(languageFile.toUtf8().constData());
    const DlgTemplate* t = AfxFindDialogTemplate(kCalculatorTemplate);
    for (const std::string& face : asked.faces) {
        if (face != "Tahoma") continue;
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(MulDiv(asked.nPointSize ? asked.nPointSize : t->nPointSize, 96, 72));
        return tahoma;
    }
    QFont uming(QStringLiteral("AR PL UMing CN"));
    uming.setPixelSize(12);
    return uming;
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void textsFit_data();
    void textsFit();
    void umingHasTheOriginalMetrics();
    void checkFindsAnOverflow();
};

void TextFitTest::textsFit_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("languageFile");
    const QStringList files = ShippedLanguageFiles();
    QVERIFY(files.size() >= 5);
    QList<QFont> here;
    for (const QString& file : files) here << FontHere(file);
    QVERIFY2(QFontDatabase::addApplicationFont(kWineTahoma) >= 0,
             "Wine's Tahoma is missing (fonts-wine; scripts/install-deps.sh --test)");
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString name = QFileInfo(files[i]).baseName();
        QTest::newRow(qPrintable(name + " here, in " + here[i].family())) << here[i] << files[i];
        const QFont windows = FontOnWindows(files[i]);
        QTest::newRow(qPrintable(name + " on Windows, in " + windows.family()))
            << windows << files[i];
    }
}

void TextFitTest::textsFit() {
    QFETCH(QFont, font);
    QFETCH(QString, languageFile);
    QVERIFY2(QFontInfo(font).family() == font.family(),
             qPrintable("font not installed: " + font.family()));
    QStringList report;
    for (const Overflow& o : Overflows(font, languageFile))
        report << QString("%1 needs %2 px, has %3").arg(o.where).arg(o.needed).arg(o.available);
    QVERIFY2(report.isEmpty(), qPrintable(QFontInfo(font).family() + ": " + report.join("; ")));
}

void TextFitTest::umingHasTheOriginalMetrics() {
    QFont uming(QStringLiteral("AR PL UMing CN"));
    uming.setPixelSize(12);
    QVERIFY2(QFontInfo(uming).family() == uming.family(),
             "AR PL UMing CN is missing (fonts-arphic-uming; scripts/install-deps.sh --test)");
    const DialogBaseUnits du = AfxDialogBaseUnits(uming);
    QCOMPARE(du.cx, 6);
    QCOMPARE(du.cy, 12);
    // The calculator's client area as on the original platform.
    const DlgTemplate* t = AfxFindDialogTemplate(kCalculatorTemplate);
    QCOMPARE(PixelWidth(du, 0, t->cx), 482);
    QCOMPARE(MulDiv(t->cy, du.cy, 8), 300);
}

void TextFitTest::checkFindsAnOverflow() {
    // A fixture file with a label text far too long for its 14 units.
    QTemporaryDir dir;
    QFile file(dir.filePath("Long.lang"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "[String]\nQuorvex.Min=Minutes and seconds\nQuorvex.Worst=Worst of them all, really\n");
    file.close();
    const QList<Overflow> found = Overflows(TemplateFont(), file.fileName());
    QCOMPARE(found.size(), 2);
    QVERIFY(found[0].where.startsWith("Quorvex.Min"));
    QVERIFY(found[1].where.startsWith("Quorvex.Worst"));
}

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"

// The calculator's window built straight on Qt Widgets, with none of our dialog layer: the same
// 27 controls, texts, font, list contents and dialog-unit layout, so that measuring how long each
// takes to appear shows what our layer costs at start-up.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The font the calculator uses where its template names "宋体" and no font of that name exists.
constexpr const char* kDialogFont = "Noto Serif CJK SC";
constexpr int kDialogPointSize = 9;

enum class Kind { Label, List, Edit, Button };

struct Control {
    Kind kind;
    const char* text;
    int x, y, cx, cy;  // dialog units; a list's height includes its opened drop-down part
};

// Template order, which is also the tab order. Texts are what the English language file shows.
const std::array<Control, 27> kControls{{
    {Kind::Label, "Resolution", 22, 72, 44, 8},
    {Kind::List, "", 72, 67, 76, 268},
    {Kind::Label, "Quality", 22, 99, 42, 8},
    {Kind::List, "", 72, 96, 76, 250},
    {Kind::Label, "Frames/s", 154, 71, 38, 8},
    {Kind::List, "", 194, 66, 46, 271},
    {Kind::Label, "Standard", 22, 47, 52, 8},
    {Kind::List, "", 72, 43, 75, 320},
    {Kind::Edit, "", 102, 154, 63, 14},
    {Kind::Label, "KB", 168, 156, 51, 8},
    {Kind::List, "", 23, 15, 41, 307},
    {Kind::Label, "Yrs", 65, 17, 18, 8},
    {Kind::List, "", 86, 15, 29, 313},
    {Kind::Label, "Months", 115, 18, 25, 8},
    {Kind::List, "", 143, 15, 31, 315},
    {Kind::Label, "Days", 176, 17, 20, 8},
    {Kind::List, "", 196, 15, 31, 318},
    {Kind::Label, "Hours", 228, 18, 23, 8},
    {Kind::List, "", 250, 15, 31, 319},
    {Kind::Label, "Min", 284, 17, 14, 8},
    {Kind::Label, "-----------------------------------------------------------------------------",
     7, 31, 307, 8},
    {Kind::Label, "Space needed:", 32, 157, 62, 8},
    {Kind::Label, "GOP", 153, 99, 38, 8},
    {Kind::List, "", 194, 96, 45, 243},
    {Kind::Button, "Calculate", 108, 125, 50, 14},
    {Kind::List, "", 194, 43, 48, 93},
    {Kind::Label, "Codec", 154, 45, 37, 8},
}};

constexpr const char* kTitle = "Quorvex Storage Calculator";
constexpr int kTemplateWidth = 321;
constexpr int kTemplateHeight = 200;

const std::array<const char*, 32> kPalResolutions{
    "D1(704x576)",      "HD1(704x288)",    "BCIF(352x576)", "CIF(352x288)",    "QCIF(176x144)",
    "VGA(640x480)",     "QVGA(320x240)",   "SVCD(480x480)", "QQVGA(160x128)",  "ND1(240x192)",
    "960H(928x576)",    "720(1280x720)",   "960(1280x960)", "UXGA(1600x1200)", "1080P(1920x1080)",
    "WUXGA(1920x1200)", "2.5M(1872x1408)", "3M(2048x1536)", "5M(2560x1920)",   "1080N(944*1080)",
    "4M(2560*1440)",    "6M(3072*2048)",   "8M(3264*2448)", "12M(4000*3000)",  "4K(3840*2160)",
    "720N(640*720)",    "WSVGA(1024*576)", "NHD(640*360)",  "3M_N(1024*1536)", "4M_N(1280*1440)",
    "5M_N(1280*1920)",  "4K_N(1920*2160)",
};

QStringList numbers(int first, int last) {
    QStringList list;
    for (int i = first; i <= last; ++i) list << QString::number(i);
    return list;
}

// Multiply, then divide with halves rounded away from zero, as the dialog manager does.
int scale(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QFont font(QString::fromLatin1(kDialogFont));
    // Points become an em in whole pixels at the screen's logical resolution, as on the platform
    // the template was drawn for (9 points at 96 dpi is a 12-pixel em).
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
    font.setPixelSize(scale(kDialogPointSize, dpi, 72));
    QApplication::setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int baseX = (textWidth / 26 + 1) / 2;
    const int baseY = metrics.ascent() + metrics.descent();
    auto px = [&](int du) { return scale(du, baseX, 4); };
    auto py = [&](int du) { return scale(du, baseY, 8); };

    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(QString::fromUtf8(kTitle));
    dialog.setFixedSize(px(kTemplateWidth), py(kTemplateHeight));

    // Lists in template order, filled as the calculator fills them at start-up.
    const std::array<QStringList, 11> listEntries{
        QStringList(kPalResolutions.begin(), kPalResolutions.end()),
        QStringList{"Lowest", "Low", "Medium", "Good", "Very good", "Excellent"},
        numbers(1, 25),
        QStringList{"PAL", "NTSC"},
        numbers(0, 5),
        numbers(0, 12),
        numbers(0, 31),
        numbers(0, 24),
        numbers(0, 60),
        numbers(2, 12),
        QStringList{"H264", "H265"},
    };
    std::size_t nextList = 0;

    QWidget* previous = nullptr;
    for (const Control& c : kControls) {
        QWidget* widget = nullptr;
        const QString text = QString::fromUtf8(c.text);
        switch (c.kind) {
            case Kind::Label: {
                auto* label = new QLabel(text, &dialog);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget = label;
                widget->setGeometry(px(c.x), py(c.y), px(c.cx), py(c.cy));
                break;
            }
            case Kind::List: {
                auto* combo = new QComboBox(&dialog);
                combo->addItems(listEntries[nextList++]);
                combo->setCurrentIndex(0);
                // The closed list keeps its normal height; the template height is how far it drops.
                const int rowHeight = std::max(1, combo->view()->sizeHintForRow(0));
                combo->setMaxVisibleItems(
                    std::max(1, (py(c.cy) - combo->sizeHint().height()) / rowHeight));
                widget = combo;
                widget->setGeometry(px(c.x), py(c.y), px(c.cx), combo->sizeHint().height());
                break;
            }
            case Kind::Edit:
                widget = new QLineEdit(text, &dialog);
                widget->setGeometry(px(c.x), py(c.y), px(c.cx), py(c.cy));
                break;
            case Kind::Button: {
                auto* button = new QPushButton(text, &dialog);
                button->setAutoDefault(false);
                widget = button;
                widget->setGeometry(px(c.x), py(c.y), px(c.cx), py(c.cy));
                break;
            }
        }
        if (c.kind == Kind::Label) {
            widget->setFocusPolicy(Qt::NoFocus);
        } else {
            if (previous != nullptr) QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }

    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
    dialog.exec();
    return EXIT_SUCCESS;
}

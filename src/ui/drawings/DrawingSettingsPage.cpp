/*
 * Builds one page of controls from the table of drawing settings and ties them to
 * Project::settings through the member pointers of the table's entries. Edits go straight into the
 * settings through the connected lambdas, while refresh() carries values the other way, through
 * bindings_. The constructor fills bindings_ before it calls refresh(), which gives the new
 * controls their first values. Lambdas and bindings refer to the table's entries without copying
 * them, so the table and the project must outlive the page.
 */
#include "ui/drawings/DrawingSettingsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstring>

#include "ui/common/FieldWidth.h"
#include "ui/common/ScrollingPage.h"

namespace vialtrix::ui {

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

// A colour is known by its exact caption alone, so a changed caption in the table would give the
// field a row of its own.
bool IsColour(const DrawingSettingField& f) { return std::strcmp(f.caption, "Cor") == 0; }

}  // namespace

DrawingSettingsPage::DrawingSettingsPage(Project& project, DrawingPage page, QWidget* parent)
    : QWidget(parent), project_(project) {
    // Tick boxes in a block of three columns; texts as rows of caption, edit and,
    // for a layer, its colour; radio groups as their own boxes.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* flagsBox = new QGroupBox(U("Desenhar"));
    auto* flags = new QGridLayout(flagsBox);
    auto* textsBox = new QWidget;
    auto* texts = new QGridLayout(textsBox);
    auto* radios = new QHBoxLayout;
    int flagCount = 0;
    int textRow = -1;
    for (const DrawingSettingField& f : DrawingSettingFields()) {
        if (f.page != page) continue;
        Binding b{&f};
        switch (f.kind) {
            case DrawingSettingField::Kind::Flag: {
                auto* box = new QCheckBox(U(f.caption));
                // Boxes fill the rows from left to right: the fifth flag, with flagCount 4, lands
                // in row 1, column 1.
                flags->addWidget(box, flagCount / 3, flagCount % 3);
                ++flagCount;
                // clicked comes from the user and not from setChecked(), so refresh() does not
                // write settings back.
                connect(box, &QCheckBox::clicked, this,
                        [this, &f](bool ticked) { project_.settings.*f.flag = ticked; });
                b.box = box;
                box->setObjectName(f.name);
                break;
            }
            case DrawingSettingField::Kind::Text: {
                auto* edit = new QLineEdit;
                edit->setMaxLength(f.width);
                edit->setMaximumWidth(f.width >= 30 ? 280 : 120);
                // A colour joins the row of the text before it. With textRow still -1 there is no
                // such row, and the colour gets its own.
                if (IsColour(f) && textRow >= 0) {
                    edit->setMaximumWidth(60);
                    texts->addWidget(new QLabel(U("Cor")), textRow, 2);
                    texts->addWidget(edit, textRow, 3);
                } else {
                    ++textRow;
                    texts->addWidget(new QLabel(U(f.caption)), textRow, 0);
                    texts->addWidget(edit, textRow, 1);
                }
                // The setting is stored before edited_ runs, so the handler sees the new value.
                // edited_ is read at the time of the edit because it is set only after
                // construction.
                connect(edit, &QLineEdit::textEdited, this, [this, &f](const QString& text) {
                    project_.settings.*f.text = text.toStdString();
                    if (edited_) edited_(f.name);
                });
                b.edit = edit;
                edit->setObjectName(f.name);
                KeepTextWhole(*edit);
                break;
            }
            case DrawingSettingField::Kind::Radio: {
                auto* box = new QGroupBox(U(f.caption));
                box->setObjectName(f.name);
                auto* layout = new QVBoxLayout(box);
                auto* group = new QButtonGroup(box);
                for (const char* item : {f.item0, f.item1}) {
                    auto* button = new QRadioButton(U(item));
                    // The id is the number of buttons already in the group: 0 for item0, 1 for
                    // item1. This id is what the setting stores.
                    group->addButton(button, group->buttons().size());
                    layout->addWidget(button);
                }
                connect(group, &QButtonGroup::idClicked, this, [this, &f](int id) { project_.settings.*f.radio = id; });
                radios->addWidget(box);
                b.radio = group;
                break;
            }
        }
        bindings_.push_back(b);
    }
    texts->setColumnStretch(4, 1);
    // Until it is added to the layout the box has no parent, so an unused one must be deleted
    // here.
    if (flagCount > 0)
        column->addWidget(flagsBox);
    else
        delete flagsBox;
    column->addWidget(textsBox);
    radios->addStretch(1);
    column->addLayout(radios);
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollingPage(content));
    refresh();
}

void DrawingSettingsPage::refresh() {
    const Settings& s = project_.settings;
    for (const Binding& b : bindings_) {
        // setText() would move the cursor and clear the undo history, so an edit that already
        // shows the value is left alone.
        if (b.edit && b.edit->text().toStdString() != s.*b.field->text)
            b.edit->setText(QString::fromStdString(s.*b.field->text));
        if (b.box) b.box->setChecked(s.*b.field->flag);
        // Values other than 1 show the first item; the stored setting stays as it is.
        if (b.radio)
            if (QAbstractButton* item = b.radio->button(s.*b.field->radio == 1 ? 1 : 0)) item->setChecked(true);
    }
}

}  // namespace vialtrix::ui

// The tree grid's filter dialog.
#include "gui/widgets/tree_grid/tree_grid_filter_dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "gui/widgets/base_widget/gtk/native_controls/gtk_qv_check_box.h"
#include "gui/widgets/base_widget/gtk/text_and_menus/gtk_qv_single_line_edit.h"
#include "gui/widgets/base_widget/core/qv_box_sizer.h"
#include "gui/widgets/base_widget/text_and_menus/qv_utf8_text.h"
#include "gui/widgets/tree_grid/tree_grid_geometry.h"

namespace treeGridFilterDialog
{

namespace
{

// Rows read for texts to offer: the list is an offer, not an inventory of the column.
constexpr unsigned maxScannedRows = 100000;
// Longer texts are cut for their check box label.
constexpr size_t maxLabelBytes = 40;

std::string checkBoxLabel(const std::string& text)
{
    if (text.empty()) {
        return "(empty)";
    }
    if (text.size() <= maxLabelBytes) {
        return text;
    }
    return text.substr(0, qvUtf8Text::findCharacterBoundary(text, maxLabelBytes)) + "...";
}

const char* const numberBoundNames[] = {"Minimum", "Maximum"};
const char* const complexBoundNames[] = {"Real minimum", "Real maximum", "Imaginary minimum",
                                         "Imaginary maximum"};

}  // namespace

std::vector<qv3::cQvString> collectTexts(wxTreeGridVirtual& model,
                                         const wxTreeGridGeometry& geometry, unsigned column)
{
    std::set<qv3::cQvString> texts;
    if (column < geometry.filterRules.size()) {
        texts = geometry.filterRules[column].hiddenTexts;
    }
    const unsigned rows = std::min(geometry.totalRowCount, maxScannedRows);
    for (unsigned row = 0; row < rows && texts.size() < maxListedTexts; ++row) {
        texts.insert(model.treeGridVirtualGetValue(column, row));
    }
    return {texts.begin(), texts.end()};
}

bool parseBound(const std::string& text, double& value)
{
    qv3::cQvString trimmed(text);
    trimmed.trim();
    if (trimmed.empty()) {
        value = NAN;
        return true;
    }
    return trimmed.toDouble(value);
}

std::string formatBound(double value)
{
    if (std::isnan(value)) {
        return {};
    }
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

cBody::cBody(gtkQvWidget* dialogWindow, wxTreeGridGeometry& geometry, wxTreeGridVirtual& model,
             int column)
    : cQvDialogMain(dialogWindow), geometry(geometry), model(model)
{
    setWidgetLabel("wxTreeGridFilterDialog");
    const unsigned columns = geometry.totalColCount;
    if (column >= 0 && static_cast<unsigned>(column) < columns) {
        if (model.treeGridVirtualCheckIfColumnAcceptsFilters(static_cast<unsigned>(column))) {
            addSection(static_cast<unsigned>(column));
        }
    } else {
        for (unsigned c = 0; c < columns; ++c) {
            if (model.treeGridVirtualCheckIfColumnAcceptsFilters(c)) {
                addSection(c);
            }
        }
    }
    statusLabel = new cQvGtkTextWidget(this, " ");
    buttonBar = new buttonBarType(this, true, true);
    buttonBar->pushButton("OK", command_ok);
    buttonBar->pushButton("Cancel", command_cancel);
    defaultButtonId = command_ok;
    setStatus(sections.empty() ? "No column accepts filters." : "");
    layout();
}

cBody::~cBody() = default;

void cBody::addSection(unsigned column)
{
    cSection section;
    section.column = column;
    section.type = geometry.getTotalColType(column);
    std::string label = model.treeGridVirtualGetColHeaderLabel(column);
    if (label.empty()) {
        label = "Column " + std::to_string(column + 1);
    }
    section.title = new cQvGtkTextWidget(this, label);
    const treeGridFilters::wxFilter none;
    const treeGridFilters::wxFilter& rule =
        column < geometry.filterRules.size() ? geometry.filterRules[column] : none;
    section.texts = collectTexts(model, geometry, column);
    for (const qv3::cQvString& text : section.texts) {
        const bool shown = rule.hiddenTexts.count(text) == 0;
        section.textBoxes.push_back(new gtkQvCheckBox(this, checkBoxLabel(text), shown, 0));
    }
    size_t boundCount = 0;
    const char* const* names = nullptr;
    if (section.type == treeGridVirtual::data_number) {
        boundCount = 2;
        names = numberBoundNames;
    } else if (section.type == treeGridVirtual::data_complex) {
        boundCount = 4;
        names = complexBoundNames;
    }
    for (size_t i = 0; i < boundCount; ++i) {
        auto* field = new gtkQvSingleLineEdit(this);
        field->setPlaceholderText(names[i]);
        if (i < rule.bounds.size()) {
            field->setText(formatBound(rule.bounds[i]));
        }
        section.bounds.push_back(field);
    }
    if (boundCount != 0) {
        section.keepInside =
            new gtkQvCheckBox(this, "Show only values within the bounds", rule.keepInside, 0);
    }
    sections.push_back(section);
}

void cBody::layout()
{
    // Sections side by side in bands of sectionsPerBand, each a column of rows: title,
    // texts, bounds, the keep-inside box. Then the status line and the buttons across.
    std::vector<std::vector<gtkQvWidget*>> columnsOfItems;
    size_t height = 0;
    for (const cSection& section : sections) {
        std::vector<gtkQvWidget*> items = {section.title};
        items.insert(items.end(), section.textBoxes.begin(), section.textBoxes.end());
        items.insert(items.end(), section.bounds.begin(), section.bounds.end());
        if (section.keepInside != nullptr) {
            items.push_back(section.keepInside);
        }
        height = std::max(height, items.size());
        columnsOfItems.push_back(items);
    }
    const auto cols = static_cast<unsigned>(
        std::max<size_t>(1, std::min<size_t>(sections.size(), sectionsPerBand)));
    const auto bands =
        static_cast<unsigned>((sections.size() + sectionsPerBand - 1) / sectionsPerBand);
    const auto rows = static_cast<unsigned>(bands * height + 2);
    setBoxSizer(new cQvBoxSizer(rows, cols));
    for (size_t s = 0; s < columnsOfItems.size(); ++s) {
        const auto band = static_cast<unsigned>(s / sectionsPerBand);
        const auto col = static_cast<unsigned>(s % sectionsPerBand);
        for (size_t k = 0; k < columnsOfItems[s].size(); ++k) {
            const auto row = static_cast<unsigned>(band * height + k);
            boxSizer->setManagedWidget(row * cols + col, columnsOfItems[s][k]);
            columnsOfItems[s][k]->showWidget();
        }
    }
    for (unsigned col = 0; col < cols; ++col) {
        boxSizer->setManagedWidget((rows - 2) * cols + col, statusLabel);
        boxSizer->setManagedWidget((rows - 1) * cols + col, buttonBar);
    }
    statusLabel->showWidget();
    buttonBar->showWidget();
    int width = 0;
    int minimumHeight = 0;
    boxSizer->computeMinimumSize(width, minimumHeight, true);
    setWidgetMinimumSize(std::max(width, 300), minimumHeight);
}

void cBody::setStatus(const std::string& text)
{
    status = text;
    statusLabel->setLabel(text.empty() ? std::string(" ") : text);
}

bool cBody::storeRules()
{
    std::vector<treeGridFilters::wxFilter> rules(sections.size());
    for (size_t s = 0; s < sections.size(); ++s) {
        const cSection& section = sections[s];
        treeGridFilters::wxFilter& rule = rules[s];
        for (size_t i = 0; i < section.texts.size(); ++i) {
            if (!section.textBoxes[i]->isChecked()) {
                rule.hiddenTexts.insert(section.texts[i]);
            }
        }
        bool anyBound = false;
        std::vector<double> bounds;
        for (gtkQvSingleLineEdit* field : section.bounds) {
            double value = NAN;
            if (!parseBound(field->getText(), value)) {
                setStatus("Not a number: " + field->getText());
                field->setFocusToWidget();
                return false;
            }
            anyBound = anyBound || !std::isnan(value);
            bounds.push_back(value);
        }
        if (anyBound) {
            // A number column uses the first two of the four bounds.
            bounds.resize(4, NAN);
            rule.bounds = bounds;
            rule.keepInside = section.keepInside == nullptr || section.keepInside->isChecked();
        }
    }
    for (size_t s = 0; s < sections.size(); ++s) {
        geometry.defineFilterRules(sections[s].column, rules[s].hiddenTexts, rules[s]);
    }
    geometry.treeGridInternalUpdateFilterRules();
    return true;
}

void cBody::on_commandEvent(long id)
{
    switch (id) {
    case command_ok:
        if (storeRules()) {
            closeDialog();
        }
        return;
    case command_cancel:
        closeDialog();
        return;
    default:
        return;
    }
}

}  // namespace treeGridFilterDialog

wxTreeGridFilterDialog::wxTreeGridFilterDialog(gtkQvWidget* parent, wxTreeGridGeometry& geometry,
                                               wxTreeGridVirtual& model, int column)
    : gtkGenericDialog(parent)
{
    setContents("Define Filters", new treeGridFilterDialog::cBody(this, geometry, model, column));
}

wxTreeGridFilterDialog::~wxTreeGridFilterDialog() = default;

treeGridFilterDialog::cBody* wxTreeGridFilterDialog::getFilterBody() const
{
    return static_cast<treeGridFilterDialog::cBody*>(getBody());
}

// One live curve: push, reduction, last values, copying out.
#include "control/live_data/qv_wp_data_variable.h"

namespace qv3
{

template class cQvWpDataRingBuffer<double>;

cQvWpDataVariable::cQvWpDataVariable(const std::string& name, qv_wp_data_type type)
    : name(name), dataType(type)
{}

void cQvWpDataVariable::appendLocked(double x, double y)
{
    if (yData.capacity != 0) {
        // The x position comes from the y column, so both columns stay aligned.
        const std::uint32_t position = yData.nextPosition();
        yData.store(position, y);
        if (checkHasXColumn())
            xData.store(position, x);
    }
    flagChanged = true;
}

void cQvWpDataVariable::pushDataLocked(double x, double y)
{
    appendLocked(x, y);
}

void cQvWpDataVariable::pushDataAndReduceLocked(double x, double y)
{
    if (yData.count() >= 2) {
        const double newest = yData.data[yData.newestIndex()];
        const double before = yData.data[yData.secondNewestIndex()];
        if (y == newest && y == before) {
            if (checkHasXColumn())
                xData.data[yData.newestIndex()] = x;
            flagChanged = true;
            return;
        }
    }
    appendLocked(x, y);
}

bool cQvWpDataVariable::getLastValueLocked(double& x, double& y) const
{
    if (yData.count() == 0)
        return false;
    const std::uint32_t newest = yData.newestIndex();
    y = yData.data[newest];
    if (checkHasXColumn())
        x = xData.data[newest];
    return true;
}

void cQvWpDataVariable::replaceLastValueLocked(double x, double y)
{
    if (yData.count() == 0)
        return;
    const std::uint32_t newest = yData.newestIndex();
    yData.data[newest] = y;
    if (checkHasXColumn())
        xData.data[newest] = x;
    flagChanged = true;
}

bool cQvWpDataVariable::getMinMax(const cQvWpDataRingBuffer<double>& column, double& first,
                                  double& last) const
{
    const std::uint32_t n = column.count();
    if (n == 0)
        return false;
    first = column.data[n == column.writeIndex ? 0 : column.writeIndex];
    last = column.data[column.newestIndex()];
    return true;
}

bool cQvWpDataVariable::getMinMaxXLocked(double& first, double& last) const
{
    if (dataType != qv_wp_data_double_parameterized_double)
        return false;
    return getMinMax(xData, first, last);
}

bool cQvWpDataVariable::getMinMaxYLocked(double& first, double& last) const
{
    return getMinMax(yData, first, last);
}

int cQvWpDataVariable::copyDataLocked(qv_wp_data_type type, void* destination, unsigned size) const
{
    if (type != dataType)
        return 1;
    if (type == qv_wp_data_double) {
        yData.copyOut(destination, size);
        return 0;
    }
    if (type == qv_wp_data_double_parameterized_double) {
        const unsigned half = size / 2;
        xData.copyOut(destination, half);
        yData.copyOut(static_cast<unsigned char*>(destination) + half, half);
        return 0;
    }
    return 1;
}

void cQvWpDataVariable::clearDataLocked()
{
    xData.clear();
    yData.clear();
    flagChanged = true;
}

void cQvWpDataVariable::resizeDataLocked(unsigned points)
{
    xData.clear();
    yData.clear();
    yData.resize(points);
    if (dataType == qv_wp_data_double_parameterized_double)
        xData.resize(points);
    flagChanged = true;
}

const char* cQvWpDataVariable::unitTextForViewerLocked()
{
    for (const std::string& text : unitTextsHandedOut)
        if (text == unitText)
            return text.c_str();
    unitTextsHandedOut.push_back(unitText);
    return unitTextsHandedOut.back().c_str();
}

}  // namespace qv3

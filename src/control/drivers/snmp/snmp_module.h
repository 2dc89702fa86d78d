// qv3::cSnmpOutputCurve and qv3::cSnmpModule: a live curve of an SNMP crate and one of its
// plug-in modules, with the module names, nominal values and the object sub-trees of the
// crate maker's module, output and auxiliary-supply tables; SNMP crate driver.
#pragma once

#include <string>
#include <vector>

#include "control/records/curve_definition.h"
#include "control/records/device_property.h"

namespace qv3
{

class cQvWpDataSection;
class cSnmpTree;

// One live curve of a module or an output: the curve definition and the identifier,
// relative to the crate maker's enterprise identifier, of the tree object whose values
// feed it (empty for computed curves such as the output power).
class cSnmpOutputCurve : public vcu::cCurveDefinition
{
public:
    std::vector<unsigned> oid;
};

// One plug-in module of a crate. No lock: the crate's device mutex guards it. A copy
// shares the live-data section (not owned; only lockAndCloseCurveSection closes it).
class cSnmpModule
{
public:
    cSnmpModule();
    // Start values; the curves and the section stay.
    void clear();

    // The first module curve of that curve property type; null when none.
    const cSnmpOutputCurve* findCurve(deviceProperty::property_type type) const;
    // Closes the module's section (when it has one) and forgets it.
    void lockAndCloseCurveSection();
    // 708, 709, 710: the variable index of the first curve of type 70, 71, 72; value 0 and
    // false when there is none, and for any other type.
    bool getPropertyValueAsInteger(deviceProperty::property_type type, int& value) const;
    // Marks the editable cells of a spreadsheet row of this module; always true.
    bool defineSpreadsheetRow(const cDeviceProperty& asked,
                              std::vector<cDeviceProperty>& row) const;
    // "model - serial", or the one that is set.
    std::string getModuleName() const;
    // "model - serial - slot N", leaving out what is not set.
    std::string getUniqueModuleName() const;
    // Nominal voltage (volts) and current (amperes) of a low-voltage module from its model
    // text ("TMV8008I": 8 V, 10 A, third 50). False with all three NaN when the model text
    // does not follow the pattern.
    bool computeVnomInom(double& nominalVoltage, double& nominalCurrent, double& third) const;
    // Appends the curve definitions that belong to a row of type 70, 71, 72 or 76. The
    // caller holds the device mutex.
    void getAssociatedCurvesLocked(const cDeviceProperty& asked,
                                   std::vector<vcu::cCurveDefinition>& curves) const;

    // ---- object sub-trees of an emulated crate (identifiers relative to the enterprise) --
    // Module table row n (the index object only when skipIndex is false).
    static void createSnmpTreeRuvexQ17V4(unsigned n, cSnmpTree& tree, bool skipIndex);
    static void createSnmpTreeTesmarTMV8008(unsigned n, cSnmpTree& tree, bool skipIndex);
    // Output table row n.
    static void createSnmpTreeRuvexQ17V4Channel(unsigned n, cSnmpTree& tree);
    static void createSnmpTreeTesmarTMV8008Channel(unsigned n, cSnmpTree& tree);
    static void createSnmpTreeTesmarTQ512Channel(unsigned n, cSnmpTree& tree);
    // Auxiliary supply table row n (both build the same).
    static void createSnmpTreeRuvexQ17V4Auxiliary(unsigned n, cSnmpTree& tree);
    static void createSnmpTreeTesmarTMV8008Auxiliary(unsigned n, cSnmpTree& tree);

    bool flagHighVoltage = false;
    unsigned statusBits = 0;  // a low-voltage module: the OR of its outputs' status words
    bool flagEmergencyOff = false;
    std::vector<cSnmpOutputCurve> curves;
    cQvWpDataSection* section = nullptr;  // not owned
    std::string vendor;
    std::string model;
    std::string serialNumber;
    std::string firmware;
    std::string statusText;  // the last status text logged for the module
    unsigned slotNumber = 0;
    std::vector<unsigned> outputIndices;  // in output order
};

}  // namespace qv3

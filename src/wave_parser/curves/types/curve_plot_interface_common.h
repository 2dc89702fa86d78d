// cCurvePlotInterfaceCommon: the name tables of the waveform data interface codes and
// the conversions between the curve model's types, units and properties and the
// interface records exchanged with plug-ins and host programs.
#pragma once

#include <list>
#include <string>

#include "wave_parser/curves/types/curve_plot_data_codes.h"
#include "wave_parser/curves/types/curve_plot_properties.h"
#include "wave_parser/curves/types/qv_wp_interface_types.h"

namespace qv3
{

// No data members and no virtual operations: the plug-in record and the waveform data
// function interface derive from it as an empty base. Every operation is class-level
// and may run on any thread. Texts handed out through records point into the caller's
// list of texts (a std::list, so that earlier entries never move).
class cCurvePlotInterfaceCommon
{
public:
    using data_type = curvePlotProperties::data_type;
    using dataUnit = curvePlotDataType::dataUnit;
    using cProperty = curvePlotProperties::cProperty;

    // ---- names ("" for codes without a name) ----------------------------------------
    static std::string getPropertyName(_qv_wp_prop_enum_type code);
    static std::string getDataTypeName(qv_wp_data_type code);
    static std::string getUnitName(qv_wp_unit_type code);
    static std::string getReturnCodeName(qv_return_code code);
    // "property NAME of type  TYPE..." for error messages about a delivered property;
    // "property NAME" for codes without a stated value type.
    static std::string getCompletePropertyDescription(_qv_wp_prop_enum_type code);

    // ---- model to interface ---------------------------------------------------------
    static qv_wp_unit_type convertUnit(dataUnit unit);
    static qv_wp_data_type convertToQvDataType(data_type code);
    // 18 gives 10, 30 gives 16, everything else 0.
    static qv_wp_data_type convertDataType(data_type code);

    // ---- interface to model ---------------------------------------------------------
    // Container x and y types of an interface data type; both 18 (double) unless the
    // code names another layout.
    static void convertDataType(qv_wp_data_type code, data_type& xType, data_type& yType);

    // ---- records --------------------------------------------------------------------
    // Null pointers are ignored. clearValue leaves unsigned_value alone.
    static void clearValue(_qv_wp_value_type* value);
    static void clearProperty(_qv_wp_prop_type* record);
    // Code and value of a record from a property's value: a text (1), else an integer
    // (2), else a complex (4), else a real (3), else an empty text (1).
    static void convertPropertyValues(const cProperty& property, _qv_wp_prop_type& record,
                                      std::list<std::string>& texts);
    // A record for a property, by kind; kinds without an interface code leave the
    // record unchanged.
    static void convertProperty(const cProperty& property, _qv_wp_prop_type& record,
                                std::list<std::string>& texts);
    // The same, limited to the kinds a curve, a section or a data file offers.
    static void convertCurveProperty(const cProperty& property, _qv_wp_prop_type& record,
                                     std::list<std::string>& texts);
    static void convertSectionProperty(const cProperty& property, _qv_wp_prop_type& record,
                                       std::list<std::string>& texts);
    static void convertDbProperty(const cProperty& property, _qv_wp_prop_type& record,
                                  std::list<std::string>& texts);
    // Stores a record delivered by a plug-in or host into a property list; true when
    // the list grew, false (nothing added) for codes and value types it does not take.
    static bool setPropertiesCommon(cCurvePlotProperties& list, const _qv_wp_prop_type& record);
};

}  // namespace qv3

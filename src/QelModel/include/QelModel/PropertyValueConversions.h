#pragma once
// Conversions between property values held in a boost::any, narrow text and
// the molecular library's object properties. They keep no state and throw
// nothing: a failed conversion answers false or an empty value.
//
// The value types known here are bool, short, unsigned short, int,
// unsigned int, long, unsigned long, float, double, std::string, Common::Color,
// Geometry::Point2d and Geometry::Point3d; a std::wstring or any other held type
// is not converted.

#include <QelModel/Export.h>

#include <Quorin/ObjectProperty.h>
#include <Windows/Mfc.h>

#include <boost/any.hpp>

#include <string>

namespace QelModel {

// The text of a value as a narrow stream writes it by default; "true" or
// "false" for a bool; empty for an empty value or a type not known here.
QELMODEL_EXPORT std::string AnyToString(const boost::any& value);

// Reads a T from text into out and answers true; on failure answers false and
// leaves out as it was. A bool is true for "true" in any case, false for any
// other non-empty text. Other types are read with a narrow stream: leading white
// space is skipped and whatever follows the value is ignored; a std::string is
// the first word of the text. An unsigned type does not read a negative number.
// Defined for the value types known here.
template <typename T>
QELMODEL_EXPORT bool StringToAny(const std::string& text, boost::any& out);

// The value of a property, typed by its type number; a property whose type
// number gives no type is guessed from its text. Empty when the property's text
// is empty or does not read as its type.
QELMODEL_EXPORT boost::any ObjectPropertyToAny(const Quorin::ObjectProperty& property);

// The value of a property's text: the first of double, float, short,
// unsigned short, int, unsigned int, long and unsigned long that reads,
// otherwise the whole text as a std::string; empty for an empty text.
QELMODEL_EXPORT boost::any GuessPropertyValue(const Quorin::ObjectProperty& property);

QELMODEL_EXPORT std::wstring CStringToWString(const CStringA& text);
QELMODEL_EXPORT CStringA WStringToCString(const std::wstring& text);
QELMODEL_EXPORT CStringA LowerCaseCopy(const CStringA& text);

} // namespace QelModel

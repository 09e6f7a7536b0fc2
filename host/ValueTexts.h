#pragma once
// Property and cell values as the stand-in host prints them.

#include <boost/any.hpp>

#include <string>

namespace QelHost {

// A value as text: numbers as the stream writes them, text, flags and a
// structure's data.
std::string ValueText(const boost::any& value);

// A value as text; the calculated figures as a chemist reads them: masses
// and charges to their meaningful decimals, counts and the formal charge
// whole.
std::string FigureText(const std::wstring& name, const boost::any& value);

} // namespace QelHost

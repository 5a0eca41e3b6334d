// The names of the streams of a raw-data storage.
#pragma once

#include <string_view>

// The literals are part of the file format: a changed one no longer matches the streams in
// existing files. Compound files limit a name to 31 characters; the longest here, "Additional
// Information", has 22.
inline constexpr std::u16string_view STMN_ZERNRAWDATA_STATUS = u"Status";
// Takes its content from "Status" in files older than format version 61.
inline constexpr std::u16string_view STMN_ZERNRAWDATA_STATUS_SW = u"Status SW";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_RETENTIONTIME = u"Retention Time";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_CENTROIDINDEX = u"Centroid Index";
// Like "Centroid SumTIC", this has no profile counterpart in the list.
inline constexpr std::u16string_view STMN_ZERNRAWDATA_CENTROIDINDEX_SW = u"Centroid Index SW";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_PROFILEINDEX = u"Profile Index";
// Here and in "Profile Data", a 64-byte CZERNRawDHead precedes every spectrum.
inline constexpr std::u16string_view STMN_ZERNRAWDATA_CENTROIDDATA = u"Centroid Data";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_PROFILEDATA = u"Profile Data";
// This and "Profile TIC" hold uint64_t values and share their code in CRawDataStreamTIC.
inline constexpr std::u16string_view STMN_ZERNRAWDATA_CENTROIDTIC = u"Centroid TIC";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_PROFILETIC = u"Profile TIC";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_CENTROIDBPC = u"Centroid BPC";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_PROFILEBPC = u"Profile BPC";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_CENTROIDSUMTIC = u"Centroid SumTIC";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_DDA = u"DDA";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_TEMPERATURELOG = u"Temperature Log";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_VACUUMLOG = u"Vacuum Log";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_ACQUISITIONSTATUS = u"Acquisition Status";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_ADDITIONALINFORMATION = u"Additional Information";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_EVENTINFORMATION = u"Event Information";
inline constexpr std::u16string_view STMN_ZERNRAWDATA_SCANCONVERTER = u"Scan Converter";

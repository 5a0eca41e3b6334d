#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/hresult.h"
#include "units/enums.h"

/// One chromatogram or status curve: its points, addressed from 0, and the description of what it shows.
class CZERNMassChromData {
 public:
  struct S_ZERN_MASS_CHROMDATA {
    int32_t x = 0;     ///< The retention time in ms.
    int32_t y = 0;     ///< The intensity, or the value of a status curve.
    uint8_t flag = 0;  ///< 1 when the scan was saturated or the intensity clamped.

    bool operator==(const S_ZERN_MASS_CHROMDATA&) const = default;
  };

  uint32_t GetChromatoPoint() const { return static_cast<uint32_t>(m_points.size()); }
  const std::vector<S_ZERN_MASS_CHROMDATA>& GetPoints() const { return m_points; }

  /// Makes room for `count` points. A count of 0 clears the points instead.
  HRESULT AllocateChromato(size_t count);

  /// Releases the points and zeroes the minimum and maximum. The description stays.
  void Clear();

  void AddData(int32_t x, int32_t y, bool flag) {
    m_minY = m_points.empty() ? y : std::min(m_minY, y);
    m_maxY = m_points.empty() ? y : std::max(m_maxY, y);
    m_points.push_back({x, y, flag});
  }

  /// Appends one point per x value. E_INVALIDARG when there are fewer y values or flags.
  HRESULT AddDataArray(std::span<const int32_t> xs, std::span<const int32_t> ys, const std::vector<bool>& flags);

  /// False, with the outputs unchanged, for an index beyond the points.
  bool GetData(int32_t& x, int32_t& y, uint8_t& flag, uint32_t index) const;

  /// Overwrites a point, and leaves the minimum and maximum as they are.
  bool SetData(int32_t x, int32_t y, bool flag, uint32_t index);

  /// Calls change(point, index) on every point, and keeps the minimum and maximum true.
  template <class Change>
  void ChangePoints(Change change) {
    for (size_t i = 0; i < m_points.size(); ++i) {
      change(m_points[i], i);
      m_minY = i == 0 ? m_points[i].y : std::min(m_minY, m_points[i].y);
      m_maxY = i == 0 ? m_points[i].y : std::max(m_maxY, m_points[i].y);
    }
  }

  void GetMinMaxYValue(int32_t& minY, int32_t& maxY) const {
    minY = m_minY;
    maxY = m_maxY;
  }

  ZERNSpecChromData::ChromatoType m_kind = ZERNSpecChromData::ChromatoType_None;

  /// What the host asked for, handed back to it: a mass range in 10^-4 m/z, or a MIC page.
  int32_t m_startMz = 0;
  int32_t m_endMz = 0;

  int16_t m_segmentNo = 0;
  int16_t m_eventNo = 0;
  int16_t m_channelNo = 0;  ///< 0 when the chromatogram is not of one channel.
  uint32_t m_startScanNo = 0;
  uint32_t m_endScanNo = 0;
  int32_t m_startRT = 0;  ///< In ms, like m_endRT and m_minStep. A status curve may begin before 0.
  int32_t m_endRT = 0;
  ZERNSpecChromData::Polarity m_polarity = ZERNSpecChromData::Polarity_None;
  int32_t m_minStep = 0;        ///< The shortest time between two points.
  int16_t m_equalSteps = 0;     ///< 1 when the points are evenly spaced.
  int16_t m_valueExponent = 0;  ///< y counts units of 10 to this power.
  ZERNSpecChromData::IonMode m_ionMode = ZERNSpecChromData::IonMode_None;
  ZERNSpecChromData::AnalysisMode m_acquisitionMode = ZERNSpecChromData::AnalysisMode_None;

 private:
  std::vector<S_ZERN_MASS_CHROMDATA> m_points;
  int32_t m_minY = 0;
  int32_t m_maxY = 0;
};

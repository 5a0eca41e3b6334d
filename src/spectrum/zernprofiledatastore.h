#pragma once

#include <cstdint>
#include <span>

#include "platform/hresult.h"
#include "spectrum/profiletofaxis.h"

/// Where a profile decoder delivers its points: `Allocate` once, then the points in ascending TOF. A store may need
/// only the points around a stretch of TOF, and tell the decoder so; by default it takes them all.
class IZERNProfileDataStore {
 public:
  virtual ~IZERNProfileDataStore() = default;

  /// Empties the store and reserves room. A count of 0 is E_INVALIDARG and changes nothing.
  virtual HRESULT Allocate(uint32_t dataPoint) = 0;
  /// Keeps the room.
  virtual void Clear() = 0;
  virtual HRESULT AddData(ZERN::Tof tof, int32_t intensity) = 0;
  /// Adds one point for each of the consecutive samples that start at `first`.
  virtual void AddSamples(ZERN::ProfileTofAxis::Iterator first, std::span<const int32_t> intensities) = 0;
  /// Moves the last point. E_FAIL when there is none.
  virtual HRESULT UpdateLastTOF(ZERN::Tof tof) = 0;
  virtual uint32_t GetSettedDataPoint() const = 0;

  /// True when no point before one at `tof` is needed. It holds for the points up to some TOF and for none after them,
  /// and the decoder may begin with the last point for which it holds.
  virtual bool MayBeginAt(ZERN::Tof /*tof*/) const { return false; }
  /// True once no later point is needed. The decoder may stop then, before it moves the last point to the end
  /// of its run.
  virtual bool HasEnough() const { return false; }
};

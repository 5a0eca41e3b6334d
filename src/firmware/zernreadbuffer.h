// The holders of the firmware's structures. One thread uses a holder at a time, and its copies share its bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

/// Where the code that talks to the instrument puts a structure that it receives.
class IZERNReadBuffer {
 public:
  virtual ~IZERNReadBuffer() = default;

  /// The number of bytes that the holder expects.
  virtual uint32_t GetSize() const = 0;
  virtual void Write(const void* data, uint32_t size) = 0;
};

/// A byte buffer that holds what was written last. It grows to exactly the size needed, and never shrinks.
class CZERNReadBuffer : public IZERNReadBuffer {
 public:
  explicit CZERNReadBuffer(uint32_t expectedSize = 0) : m_expectedSize(expectedSize) {}

  uint32_t GetSize() const override { return m_expectedSize; }
  void Write(const void* data, uint32_t size) override;

  /// Makes room for `size` bytes. A buffer that has to grow loses its data. When memory has run out, throws
  /// std::runtime_error and changes nothing.
  void Allocate(uint32_t size);

  /// Null until something is allocated.
  const uint8_t* GetData() const { return m_ptrBuffer.get(); }
  uint8_t* GetData() { return m_ptrBuffer.get(); }
  uint32_t GetDataSize() const { return m_dataSize; }

 protected:
  /// Called when the bytes have moved.
  virtual void RebindViews() {}

 private:
  std::shared_ptr<uint8_t> m_ptrBuffer;
  uint32_t m_capacity = 0;
  uint32_t m_dataSize = 0;
  uint32_t m_expectedSize;
};

/// Holds one structure of variable size.
template <class TS>
class CZERNDynamicSizeStruct : public CZERNReadBuffer {
 public:
  using CZERNReadBuffer::CZERNReadBuffer;

  /// Only the first GetDataSize bytes of it may be read.
  const TS* GetDataAsStruct() const { return reinterpret_cast<const TS*>(GetData()); }
};

namespace ZERN::FW {

/// A holder of variable size that is also a view of its own bytes, wherever they move.
template <class Holder, class View>
class HolderWithView : public Holder, public View {
 public:
  explicit HolderWithView(uint32_t expectedSize = 0) : Holder(expectedSize), View(nullptr) {}

 protected:
  void RebindViews() override {
    Holder::RebindViews();
    static_cast<View&>(*this) = View(reinterpret_cast<typename View::Struct*>(this->GetData()));
  }
};

}  // namespace ZERN::FW

/// Holds one structure of fixed size, which starts as zeros, and is a view of it.
template <class TS, class View>
class CZERNFixedSizeStructWrapper : private std::shared_ptr<TS>, public View, public IZERNReadBuffer {
 public:
  CZERNFixedSizeStructWrapper() : Owner(std::make_shared<TS>()), View(Owner::get()) {}

  uint32_t GetSize() const override { return sizeof(TS); }

  /// Replaces the leading bytes. More than GetSize of them throw std::length_error and change nothing.
  void Write(const void* data, uint32_t size) override {
    if (size > sizeof(TS)) throw std::length_error("CZERNFixedSizeStructWrapper::Write: Larger than the structure.");
    if (size > 0) std::memmove(Owner::get(), data, size);
  }

 private:
  using Owner = std::shared_ptr<TS>;
};

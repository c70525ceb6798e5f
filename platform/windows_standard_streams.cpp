// The standard streams of a Windows process.
#include <iostream>

#include "output_streams.h"

OutputStreams OutputStreams::Standard(std::string name) {
  return OutputStreams(std::cout, std::cerr, std::move(name));
}

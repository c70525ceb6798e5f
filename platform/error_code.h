#pragma once

namespace error_code_names {

// The codes of the programs' message table (1..76), each named for the text it shows; the
// codes without a text have no name. Written ErrorCode::kName. A plain enum, so that a code is
// also the number the error report prints and LastErrorCode holds.
enum ErrorCode : int {
  kSyntaxError = 2,
  kReturnWithoutGosub = 3,
  kOutOfData = 4,
  kIllegalFunction = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDuplicateDefinition = 10,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kOutOfStringSpace = 14,
  kStringFormulaTooComplex = 16,
  kNoResume = 19,
  kResumeWithoutError = 20,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kCaseElseExpected = 39,
  kVariableRequired = 40,
  kFieldOverflow = 50,
  kInternalError = 51,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kFieldStatementActive = 56,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kBadRecordLength = 59,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFilename = 64,
  kTooManyOpenFiles = 67,
  kDeviceUnavailable = 68,
  kCommBufferOverflow = 69,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kAdvancedFeatureUnavailable = 73,
  kRenameAcrossDisks = 74,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
  kHighestCode = kPathNotFound,
};

}  // namespace error_code_names

// The namespace keeps the names out of the global scope.
using error_code_names::ErrorCode;

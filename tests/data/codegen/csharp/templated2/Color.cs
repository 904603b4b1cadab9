/// Color.cs - C#, Full markers
/// tester of ACME
//#UBLK-BEG-HEADER
//#UBLK-END-HEADER


public enum Color 
{
//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-00000000005a
//#UBLK-END-CLASSDEF

   // attr=kv:00000000-0000-0000-0000-00000000005b
   A,

   /// The second.
   // attr=kv:00000000-0000-0000-0000-00000000005c
   B,
   // attr=kv:00000000-0000-0000-0000-00000000005d
   C = 5

}

//#UBLK-BEG-GLOBAL
//#UBLK-END-GLOBAL

/// end of Color.cs

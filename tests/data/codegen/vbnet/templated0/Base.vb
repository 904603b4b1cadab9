' Base.vb - VB.Net, No markers
' Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
Public Class Base
   Public Function Describe() As String
      Return "base"
   
   End Function

End Class

' end of Base.vb

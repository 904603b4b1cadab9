' Shape.vb - VB.Net, Full markers
' Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
'#UBLK-BEG-HEADER
'#UBLK-END-HEADER


Option Strict On

Imports System.Collections
Imports System.IO


Namespace Company.Tools

' A drawable shape.
' Keeps its name.
<Serializable()>
Public MustInherit Class Shape
   Inherits Base
'#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000052
'#UBLK-END-CLASSDEF

   Public MustOverride Function Area() As Double
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000054
   '#UBLK-END-METHOD

   ' Draws the shape.
   Public Sub Draw(ByRef scale As Integer, _n2 As Double = 1.0)
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000055
      Console.WriteLine("draw")
      Count += 1
   '#UBLK-END-METHOD
   End Sub

   Public ReadOnly Property Name() As String
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000058
      Return m_Name
   '#UBLK-END-METHOD
   End Property

   Public Event Changed(ByVal sender As Object)
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000005a
   '#UBLK-END-METHOD

   Public Custom Event Moved()
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000005d
   '#UBLK-END-METHOD
   End Event

   Public Delegate Function Compare(a As Object) As Integer
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000060
   '#UBLK-END-METHOD

   Private Declare Ansi Function GetTickCount Lib "kernel32" Alias "GetTickCount" () As Integer
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000063
   '#UBLK-END-METHOD

   Public Function Convert(Of T)(item As Object) As T
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000065
      Return Nothing
   '#UBLK-END-METHOD
   End Function

   <Obsolete()>
   Protected Friend Overridable Sub OldWay()
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000067
   '#UBLK-END-METHOD
   End Sub

   Private Sub OnClick()
      Handles Me.Click
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000006a
   '#UBLK-END-METHOD
   End Sub

   Public Sub Dispose() Implements IDisposable.Dispose
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000006b
   '#UBLK-END-METHOD
   End Sub

   Public Shared Function Total() As Integer
   '#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000006c
      Return 0
   '#UBLK-END-METHOD
   End Function


   ' The shown name.
   ' attr=kv:00000000-0000-0000-0000-00000000006e
   Private m_Name As String
   ' attr=kv:00000000-0000-0000-0000-00000000006f
   Public Shared m_Count As Integer = 0
   ' attr=kv:00000000-0000-0000-0000-000000000070
   Public ReadOnly m_Max As Integer = 10
   ' attr=kv:00000000-0000-0000-0000-000000000071
   Public ReadOnly Dim m_Limit As Integer = 20
   ' attr=kv:00000000-0000-0000-0000-000000000073
   Protected m_values(9) As Integer
   ' attr=kv:00000000-0000-0000-0000-000000000074
   Private WithEvents m_Timer As System.Timers.Timer
   ' attr=kv:00000000-0000-0000-0000-000000000076
   Private m_Area2 As Double


'#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000052
'#UBLK-END-CLASSMEMB
End Class

End Namespace 'Company.Tools

'#UBLK-BEG-GLOBAL
'#UBLK-END-GLOBAL

' shape global text
' end of Shape.vb
